#pragma once
// Look for player: stands and turns around a few times, waiting between turns.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class LookForPlayerState : public State {
 public:
  LookForPlayerState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                     std::shared_ptr<const D_LookForPlayer> stateData);
  void Enter() override;
  void LogicUpdate() override;

  void SetTurnImmediately(bool flip) { turnImmediately = flip; }

  std::shared_ptr<const D_LookForPlayer> stateData;
  bool turnImmediately = false;
  bool isAllTurnDone = false;
  bool isAllTurnsTimeDone = false;
  float lastTurnTime = 0;
  int amountOfTurnsDone = 0;
};
