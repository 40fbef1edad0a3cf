#pragma once
// ActionHitBox: at the hit frame of an attack, finds every collider inside the attack's box.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "weapons/component_data.h"
#include "weapons/weapon_component.h"

namespace engine {
class Collider2D;
}
class Movement;
template <class T>
class CoreComp;

class ActionHitBox : public WeaponComponentOf<ActionHitBoxData, AttackActionHitBox> {
 public:
  ActionHitBox();
  ~ActionHitBox() override;

  /// Raised by a hit that found at least one collider, with the colliders in creation order.
  engine::Event<const std::vector<engine::Collider2D*>&> OnDetectedCollider2D;
  /// The wielder's movement (its facing mirrors the box).
  std::unique_ptr<CoreComp<Movement>> movement;
  /// Centre of the last query box, world units.
  glm::vec2 offset{0.0f};
  /// What the last query found.
  std::vector<engine::Collider2D*> detected;

  /// The hit: queries the box of the running attack, its x mirrored by the facing read now.
  void HandleAttackAction();

 protected:
  void OnStart() override;
  void OnDestory() override;

 private:
  engine::Subscription action_;
};
