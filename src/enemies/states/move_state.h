#pragma once
// Move: the patrol. Walks vertically or diagonally for a random 3 to 8 seconds, turning at walls.
#include <memory>

#include "enemies/enemy_data.h"
#include "enemies/state.h"

class MoveState : public State {
 public:
  MoveState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
            std::shared_ptr<const D_MoveState> stateData);
  void Enter() override;
  void LogicUpdate() override;
  void Exit() override;

  std::shared_ptr<const D_MoveState> stateData;
  int rangeTime = 0;  ///< seconds of patrol
  int moveType = 0;   ///< 1 vertical, 2 diagonal
  bool isMoveIdleTimeOver = false;
};
