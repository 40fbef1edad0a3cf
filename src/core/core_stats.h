#pragma once
// CoreStats: one attribute (health, gold, poise, ...). Its current value is clamped into [0, maximum] and every
// clamping write that leaves it at or below 0 raises OnCurrentValueZero, also when it already was 0.
#include <string>

#include "engine/object/event.h"

class CoreStats {
 public:
  /// Raised synchronously by every clamping write whose result is <= 0. Not saved.
  engine::Event<> OnCurrentValueZero;
  /// Purchase counter: the shops raise it by one per purchase of this attribute.
  int AddValue = 0;
  /// Display name, set per entity.
  std::string name;
  float MaxValue = 0.0f;
  float currentValue = 0.0f;
  /// Growth coefficient: per difficulty step for enemies, step or price coefficient of the shops for the player.
  float attCoefficient = 0.0f;

  CoreStats() = default;
  CoreStats(std::string name, float maxValue, float currentValue, float attCoefficient = 0.0f, int addValue = 0)
      : AddValue(addValue),
        name(std::move(name)),
        MaxValue(maxValue),
        currentValue(currentValue),
        attCoefficient(attCoefficient) {}

  float CurrentValue() const { return currentValue; }
  /// Clamping write: below 0 gives 0, else at most MaxValue; then the zero event if the result is <= 0.
  void CurrentValue(float v) { ClampingWrite(v); }
  void SetCurrentValue(float v) { ClampingWrite(v); }

  /// Fills to the maximum (a negative maximum gives 0); raises the event when that leaves 0 or less.
  void Init();
  /// currentValue := 0 without an event; the argument is not used.
  void Rest(int attributeNum);
  void Increase(float amount);
  void Decrease(float amount);
  /// MaxValue += amount; the current value stays.
  void IncreaseMax(float amount);
  /// currentValue := amount, unclamped, no event.
  void ChangeCurrent(float amount);
  /// MaxValue := amount; the current value stays.
  void ChangeMax(float amount);
  /// Both := amount, no event.
  void ChangeCurrentAndMax(float amount);
  /// Raises the maximum first, then the current value clamped against the new maximum.
  void IncreaseMaxAndCurr(float amount);
  /// Lowers the current value clamped against the old maximum (event as usual), then the maximum.
  void DecreaseMaxAndCurr(float amount);

  /// Saved fields, in file order.
  template <class V>
  void Fields(V& v) {
    v("AddValue", AddValue);
    v("<name>k__BackingField", name);
    v("<MaxValue>k__BackingField", MaxValue);
    v("currentValue", currentValue);
    v("<attCoefficient>k__BackingField", attCoefficient);
  }

 private:
  void ClampingWrite(float v);
};
