#pragma once
// Ranged attack: pays its mana on entry and, at the animation's event, fires a projectile (rangeEnemy) or calls
// down lightning on the player (wankEnemy).
#include <memory>

#include <glm/glm.hpp>

#include "enemies/enemy_data.h"
#include "enemies/states/attack_state.h"

class Projectile;
class lightningProjectile;

class RangeAttackState : public AttackState {
 public:
  RangeAttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                   engine::Transform* attackPosition, std::shared_ptr<const D_RangeAttackState> stateData);
  void Enter() override;
  void PhysicsUpdate() override;
  void TriggerAttack() override;

  std::shared_ptr<const D_RangeAttackState> stateData;
  engine::Ref<engine::GameObject> projectile;
  engine::Ref<Projectile> projecileScipt;
  engine::Ref<::lightningProjectile> lightningProjectile;
  glm::vec2 angleShoot{0.0f};
};
