#pragma once
// BossVolley: what makes a boss more than a big enemy. It hears the same attack events as the boss's attack
// states, and as a strike or a cast lands it looses a ring of its kind's projectiles around itself, or calls
// strikes down in a ring around the player. The rings come from the boss's data ("D_BossVolley").
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

class Entity;

/// One attack's ring.
struct BossRing {
  std::string projectile;    ///< template of what is loosed; empty: no ring
  int count = 0;             ///< how many, evenly round the circle
  float speed = 1.5f;        ///< flight speed of a projectile
  float damageShare = 0.5f;  ///< of the boss's attack (strikes) or skill damage (casts), each
  /// 0: projectiles fly out from the boss. Above 0: strikes come down on a circle of this radius round the
  /// player (for strike templates such as the lightning).
  float aroundTarget = 0.0f;

  template <class V>
  void Fields(V& v) {
    v("projectile", projectile);
    v("count", count);
    v("speed", speed);
    v("damageShare", damageShare);
    v("aroundTarget", aroundTarget);
  }
};

struct D_BossVolley {
  BossRing onMelee;   ///< with each melee attack's hit event
  BossRing onRanged;  ///< with each ranged attack's hit event

  template <class V>
  void Fields(V& v) {
    v("onMelee", onMelee);
    v("onRanged", onRanged);
  }
  /// The record of a boss kind ("data/enemies/<kind>/D_BossVolley.json"), read once by the engine's assets;
  /// defaults (no rings) when it is missing, which the log says.
  static std::shared_ptr<const D_BossVolley> Load(std::string_view kind);
};

class BossVolley : public engine::Component {
 public:
  std::shared_ptr<const D_BossVolley> data;
  /// The boss on this object; found on creation when not set.
  engine::Ref<Entity> entity;

  /// The attack animations' hit event (also heard by the attack state): the ring of the attack running.
  void TriggerAttack();
  /// Looses `ring` now, from the boss (or round `target`), each shot dealing `damage`.
  void Loose(const BossRing& ring, float damage, glm::vec2 target);
  /// Rings loosed so far; each turns a little against the last, so two rings leave no safe line twice.
  int volleys() const { return volleys_; }

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;

 private:
  int volleys_ = 0;
};
