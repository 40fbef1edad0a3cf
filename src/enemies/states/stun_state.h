#pragma once
// Stun: the enemy's poise broke. It stops once, waits out the stun, and refills its poise when it leaves.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class StunState : public State {
 public:
  StunState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
            std::shared_ptr<const D_StunState> stateData);
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

  std::shared_ptr<const D_StunState> stateData;
  bool isStunIimeOver = false;
};
