#pragma once
// Idle: stands still for a random time, and may turn around when it leaves.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class IdleState : public State {
 public:
  IdleState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
            std::shared_ptr<const D_IdleState> stateData);
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

  void SetRandomIdleTime();
  void setFlipAfterIdle(bool flip) { flipAfterIdle = flip; }

  std::shared_ptr<const D_IdleState> stateData;
  /// Once set it stays set: every later exit from idle turns the enemy.
  bool flipAfterIdle = false;
  bool isIdleTimeOver = false;
  float idleTime = 0;
};
