#include "dungeon/elite_share.h"

#include <algorithm>

#include "engine/data/json_file.h"

float EliteShare::At(float floor) const {
  if (!(floor >= fromFloor)) return 0.0f;  // shallower, and NaN
  return std::clamp(share + perFloor * (floor - fromFloor), 0.0f, std::clamp(maxShare, 0.0f, 1.0f));
}

const EliteShare& EliteShare::Shipped() {
  static const EliteShare rule = [] {
    EliteShare r;
    engine::json::LoadAsset("data/dungeon/elites.json", r);
    return r;
  }();
  return rule;
}
