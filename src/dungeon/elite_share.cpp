/*
 * Turns a floor value into the chance of an elite, using limits read from a shared data file.
 */
#include "dungeon/elite_share.h"

#include <algorithm>

#include "engine/data/assets.h"

float EliteShare::At(float floor) const {
  if (!(floor >= fromFloor)) return 0.0f;  // shallower, and NaN
  // With fromFloor 3, share 0.1 and perFloor 0.02, floor 8 gives 0.2 if maxShare allows it. The
  // inner clamp keeps the upper bound from falling below 0, which std::clamp requires.
  return std::clamp(share + perFloor * (floor - fromFloor), 0.0f, std::clamp(maxShare, 0.0f, 1.0f));
}

std::shared_ptr<const EliteShare> EliteShare::Shipped() {
  return engine::GetAsset<EliteShare>("data/dungeon/elites.json");
}
