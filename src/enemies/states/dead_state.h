#pragma once
// Dead: the enemy lies on its side, its weapons go away, and after a while it vanishes leaving deadObj behind.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class DeadState : public State {
 public:
  DeadState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
            std::shared_ptr<const D_DeadState> stateData);
  void Enter() override;
  void LogicUpdate() override;

  std::shared_ptr<const D_DeadState> stateData;
};
