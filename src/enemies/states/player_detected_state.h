#pragma once
// Player detected: the alert pause. Stands facing the target until the long-range action is due.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class PlayerDetectedState : public State {
 public:
  PlayerDetectedState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                      std::shared_ptr<const D_PlayerDetected> stateData);
  void Enter() override;
  void LogicUpdate() override;
  void PhysicsUpdate() override;

  std::shared_ptr<const D_PlayerDetected> stateData;
  bool performLongRangeAction = false;
};
