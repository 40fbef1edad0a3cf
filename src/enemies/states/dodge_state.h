/*
 * Declares a state that acts once in Enter and afterwards only times itself, leaving the enemy
 * type's subclass to react to isDodgeOver.
 */
#pragma once
// Dodge: a quick hop away from the facing.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class DodgeState : public State {
 public:
  DodgeState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
             std::shared_ptr<const D_DodgeState> stateData);
  void Enter() override;
  void LogicUpdate() override;

  std::shared_ptr<const D_DodgeState> stateData;
  bool isDodgeOver = false;
};
