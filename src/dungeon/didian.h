#pragma once
// didian: a spawn spot. It rolls once when created; about one spot in four releases one floor-scaled enemy the
// first time the player steps on it, and is gone afterwards. The others never release anything.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/base/random.h"

class BaseStats;

class didian : public engine::Component {
 public:
  /// Enemy templates this spot can release.
  std::vector<std::string> entityObj;
  /// The spot's roll, 1 to 99; it releases an enemy only with 25 or less.
  int probability = 0;
  /// The player's attribute lists (tag "GameData"), looked up on creation.
  engine::Ref<BaseStats> baseStats;

  /// Rolls at or below this release an enemy.
  static constexpr int kReleaseRoll = 25;
  static constexpr int kPlayerLayer = 10;

 protected:
  void OnCreate() override;
  void OnTriggerEnter(engine::Collider2D& other) override;

 private:
  std::unique_ptr<engine::PrivateRandom> rd;
};
