#pragma once
// The hub characters' arithmetic: floor clamps, prices, payouts and chest drops. Every step keeps the float or
// integer kind the shopkeepers have always used, so a price shown in a bubble is exactly the price paid.
#include <vector>

namespace economy {

/// The floor value clamped to 1..cap as a float (values below 1 give 1).
float ClampedFloor(float floor, int cap);
/// The floor value truncated to an integer, then 1 when it is 0 or less, else at most cap.
int ClampedFloorInt(float floor, int cap);

/// Shop: ceil(cF × (coefficient + 0.02 × cF) × consume).
int ShopPrice(float floor, int cap, float coefficient, int consume);
/// Base-attribute trainer: 0.2 × (consume × A × A), the product taken as an integer.
int TrainerPrice(int addValue, int consume);
/// Gain of one base-attribute training: coefficient × (A × amount).
float TrainerGain(float coefficient, int addValue, int amount);
/// Cooldown and buff trainers: A × consume.
int CounterPrice(int addValue, int consume);
/// Unlocker: coefficient × A × consume.
float UnlockPrice(float coefficient, int addValue, int consume);
/// Buyer: coefficient × cI × consume.
float BuyerPayout(float floor, int cap, float coefficient, int consume);

/// Which drops a chest gives for a roll r in 1..99: indices into its drop list (kind 0 gold, kind 1 potions).
std::vector<int> ChestDrops(int kind, int roll);

}  // namespace economy
