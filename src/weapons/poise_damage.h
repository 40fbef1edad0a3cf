#pragma once
// PoiseDamage: how a hit wears down its targets' stun resistance.
#include "weapons/hit_effect.h"

/// The wielder's stun strength off every target's poise.
class PoiseDamage : public HitEffect<PoiseDamageData, AttackPoiseDamage> {
 public:
  void HandleDetectCollider2D(const std::vector<engine::Collider2D*>& colliders);

 protected:
  void OnHit(const std::vector<engine::Collider2D*>& colliders) override { HandleDetectCollider2D(colliders); }
};
