/*
 * Edits one attribute's current value and maximum. Increase, Decrease and the paired raise and
 * lower share one clamping write that can raise the zero event, while Rest and the Change methods
 * assign directly and stay silent.
 */
#include "core/core_stats.h"

#include <algorithm>

void CoreStats::ClampingWrite(float v) {
  currentValue = v < 0.0f ? 0.0f : std::min(MaxValue, v);
  if (currentValue <= 0.0f) OnCurrentValueZero.Invoke();
}

void CoreStats::Init() {
  if (MaxValue < 0.0f) {
    currentValue = 0.0f;
    OnCurrentValueZero.Invoke();
    return;
  }
  currentValue = MaxValue;
  if (currentValue <= 0.0f) OnCurrentValueZero.Invoke();
}

void CoreStats::Rest(int /*attributeNum*/) { currentValue = 0.0f; }
void CoreStats::Increase(float amount) { ClampingWrite(currentValue + amount); }
void CoreStats::Decrease(float amount) { ClampingWrite(currentValue - amount); }
void CoreStats::IncreaseMax(float amount) { MaxValue += amount; }
void CoreStats::ChangeCurrent(float amount) { currentValue = amount; }
void CoreStats::ChangeMax(float amount) { MaxValue = amount; }

void CoreStats::ChangeCurrentAndMax(float amount) {
  MaxValue = amount;
  currentValue = amount;
}

void CoreStats::IncreaseMaxAndCurr(float amount) {
  // The maximum has to rise first: 100 of 100 plus 20 becomes 120 of 120, where the old maximum
  // would cut it back to 100.
  MaxValue += amount;
  ClampingWrite(currentValue + amount);
}

void CoreStats::DecreaseMaxAndCurr(float amount) {
  ClampingWrite(currentValue - amount);
  MaxValue -= amount;
}
