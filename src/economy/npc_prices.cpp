/*
 * Computes prices, gains and drops from plain numbers, with no state, so that bubble and payment
 * can call the same function and agree. Where a result is rounded differs by service and is part
 * of the price.
 */
#include "economy/npc_prices.h"

#include <algorithm>
#include <cmath>

namespace economy {

float ClampedFloor(float floor, int cap) {
  const float top = static_cast<float>(cap);
  // Tested before the cap, so the result is 1 for low floors even if the cap is smaller.
  if (floor < 1.0f) return 1.0f;
  return floor > top ? top : floor;
}

int ClampedFloorInt(float floor, int cap) {
  const int whole = static_cast<int>(floor);
  if (whole <= 0) return 1;
  return std::min(whole, cap);
}

int ShopPrice(float floor, int cap, float coefficient, int consume) {
  const float cF = ClampedFloor(floor, cap);
  const float price = cF * (coefficient + 0.02f * cF) * static_cast<float>(consume);
  // Rounds up: floor 3, cap 10, coefficient 1 and consume 5 give 15.9, charged as 16.
  return static_cast<int>(std::ceil(price));
}

int TrainerPrice(int addValue, int consume) {
  // Rounds down: consume 7 and counter 3 give 12.6, charged as 12.
  return static_cast<int>(0.2f * static_cast<float>(consume * addValue * addValue));
}

float TrainerGain(float coefficient, int addValue, int amount) {
  return coefficient * static_cast<float>(addValue * amount);
}

int CounterPrice(int addValue, int consume) { return addValue * consume; }

float UnlockPrice(float coefficient, int addValue, int consume) {
  return coefficient * static_cast<float>(addValue) * static_cast<float>(consume);
}

float BuyerPayout(float floor, int cap, float coefficient, int consume) {
  return coefficient * static_cast<float>(ClampedFloorInt(floor, cap)) * static_cast<float>(consume);
}

std::vector<int> ChestDrops(int kind, int roll) {
  if (kind == 0) {
    // Low rolls are the rich ones: 1..20 give three drops, 21..50 two, the rest one.
    if (roll <= 20) return {0, 1, 2};
    if (roll <= 50) return {1, 2};
    return {2};
  }
  if (roll <= 10) return {0, 1, 2, 3};
  if (roll <= 80) return {2, 3};
  return {2};
}

}  // namespace economy
