#pragma once
// Damage: what a hit takes off its targets' health.
#include "weapons/hit_effect.h"

/// The wielder's attack on every target's health; then the wielder's life steal, once per hit that found anything.
class Damage : public HitEffect<DamageData, AttackDamage> {
 public:
  void HandleDetectedCollider2D(const std::vector<engine::Collider2D*>& colliders);

 protected:
  void OnHit(const std::vector<engine::Collider2D*>& colliders) override { HandleDetectedCollider2D(colliders); }
};
