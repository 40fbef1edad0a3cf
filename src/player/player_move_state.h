#pragma once
// PlayerMoveState: runs with the stick, scaled by the move speed.
#include "player/player_ground_state.h"

class PlayerMoveState : public PlayerGroundState {
 public:
  using PlayerGroundState::PlayerGroundState;
  void Enter() override;
  void LogicUpdata() override;
};
