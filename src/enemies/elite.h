#pragma once
// Elite: the marked, stronger variant of an enemy. Every enemy template carries one, dormant; the room placer
// wakes it (the operation "BecomeElite") for the share of enemies its floor asks for. An elite has more health,
// attack and poise, leaves more gold and often a key, and shows its aura (a child object named "EliteAura" that
// the template drew, kept inactive until then).
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/event.h"

/// What makes an elite ("data/enemies/elite.json").
struct EliteData {
  /// Factors on the enemy's health, attack and poise as the floor left them (current and maximum).
  float hpMultiplier = 2.0f;
  float attackMultiplier = 1.5f;
  float poiseMultiplier = 2.0f;
  /// Gold piles (templates) dropped on death besides the enemy's own.
  std::vector<std::string> bonusGold;
  /// Chance (0 to 1) of dropping one key on death; the key's template is drawn from `keys`.
  float keyChance = 0.0f;
  std::vector<std::string> keys;

  template <class V>
  void Fields(V& v) {
    v("hpMultiplier", hpMultiplier);
    v("attackMultiplier", attackMultiplier);
    v("poiseMultiplier", poiseMultiplier);
    v("bonusGold", bonusGold);
    v("keyChance", keyChance);
    v("keys", keys);
  }

  /// The shipped record, read once by the engine's assets (it lives as long as the engine); a missing or broken
  /// file is logged and leaves the class defaults.
  static std::shared_ptr<const EliteData> Shipped();
};

class Elite : public engine::Component {
 public:
  /// Whether this enemy has become an elite.
  bool isElite = false;
  /// What it becomes; the shipped record unless a scene or a test sets another.
  const EliteData* data = nullptr;

  /// Makes the enemy an elite once (later calls do nothing): scales its attributes, shows the aura and arms the
  /// extra drops. Without attribute lists on the enemy or below it, nothing changes.
  void BecomeElite();

  const engine::OperationTable* Operations() const override;

 private:
  void DropExtras();
  engine::Subscription death_;
  bool dropped_ = false;
};
