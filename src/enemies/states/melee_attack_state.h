#pragma once
// Melee attack: at the hit frame strikes what is in the melee box (or, for a wankEnemy, launches a homing
// projectile at the player).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/enemy_data.h"
#include "enemies/states/attack_state.h"

class Projectile;

class MeleeAttackState : public AttackState {
 public:
  MeleeAttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                   engine::Transform* attackPosition, std::shared_ptr<const D_MeleeAttack> stateData);
  void Enter() override;
  void PhysicsUpdate() override;
  void TriggerAttack() override;

  std::vector<engine::Collider2D*> detectedObj;        ///< last strike's targets
  engine::Ref<engine::Collider2D> detectedObjectWank;  ///< the player within longAttackRange
  std::shared_ptr<const D_MeleeAttack> stateData;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<Projectile> projecileScipt;
  glm::vec2 angleShoot{0.0f};

 private:
  /// The melee box around the attack position, on the player layers.
  void FindTargets();
};

/// Signed angle in degrees from +x to `v`; 0 for a vector too short to have a direction.
float SignedAngleFromRight(glm::vec2 v);
