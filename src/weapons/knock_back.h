#pragma once
// KnockBack: how a hit pushes its targets.
#include "weapons/hit_effect.h"

class Movement;

/// Pushes every target along the attack's angle, mirrored by the wielder's facing at the hit, with the wielder's
/// knockback strength.
class KnockBack : public HitEffect<KnockBackData, AttackKnockBack> {
 public:
  /// The wielder's movement, taken before the first frame.
  engine::Ref<Movement> movement;
  void HaldleDetectCollider2d(const std::vector<engine::Collider2D*>& colliders);

 protected:
  void OnStart() override;
  void OnHit(const std::vector<engine::Collider2D*>& colliders) override { HaldleDetectCollider2d(colliders); }
};
