/*
 * Raises an enemy's attributes according to depth. The floor becomes a step count that multiplies
 * each attribute's own coefficient, while move speed is looked up from fixed depth ranges instead.
 */
#include "dungeon/floor_scaling.h"

#include <algorithm>
#include <cmath>

#include "core/base_stats.h"
#include "engine/object/api.h"

int FloorScalingSteps(float floor) {
  if (!(floor >= 1.0f)) return 1;  // below 1, and NaN
  // Returns before the cast, because converting a float too large for int is undefined.
  if (floor >= 100.0f) return 100;
  return std::clamp(static_cast<int>(floor), 1, 100);
}

float FloorMoveSpeed(float floor) {
  if (floor < 50.0f) return 2.0f;
  if (floor < 100.0f) return 3.0f;
  return 4.0f;
}

void ApplyFloorScaling(BaseStats& stats, float floor) {
  const float m = static_cast<float>(FloorScalingSteps(floor));
  // A current value of 50 with coefficient 2 on floor 10 becomes 70. Growth builds on the current
  // value, so scaling the same enemy twice adds it twice.
  const auto grow = [m](CoreStats& s) { s.ChangeCurrentAndMax(s.currentValue + s.attCoefficient * m); };
  if (!stats.BuffAttribute.empty()) grow(stats.BuffAttribute[attr::kPoise]);
  for (std::size_t i = 0; i < stats.BaseAttribute.size(); ++i)
    if (i != static_cast<std::size_t>(attr::kMoveSpeed)) grow(stats.BaseAttribute[i]);
  // Shorter lists have no move speed record, and indexing past their end would be undefined.
  if (stats.BaseAttribute.size() > static_cast<std::size_t>(attr::kMoveSpeed))
    stats.BaseAttribute[attr::kMoveSpeed].ChangeCurrentAndMax(FloorMoveSpeed(floor));
}

bool ApplyFloorScaling(engine::GameObject& enemy, float floor) {
  BaseStats* stats = enemy.GetComponentInChildren<BaseStats>(true);
  if (!stats) return false;
  ApplyFloorScaling(*stats, floor);
  return true;
}
