#pragma once
// Attack: the shared part of melee and ranged attacks. The attacker stands still; the animation's events strike
// and finish the attack through AnimationToStateMechine.
#include "enemies/state.h"

namespace engine {
class Transform;
}

class AttackState : public State {
 public:
  AttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
              engine::Transform* attackPosition);
  void Enter() override;
  void LogicUpdate() override;

  virtual void TriggerAttack();
  virtual void FinishAttack();
  /// Opens / closes the window in which the player's weakness strike lands.
  virtual void OnWeakness();
  virtual void OffWeakness();

  engine::Transform* attackPosition;  ///< where strikes and projectiles start
  bool isAnimationFinished = false;
};
