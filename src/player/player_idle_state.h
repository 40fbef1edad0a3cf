#pragma once
// PlayerIdleState: standing still; any stick input starts the move state.
#include "player/player_ground_state.h"

class PlayerIdleState : public PlayerGroundState {
 public:
  using PlayerGroundState::PlayerGroundState;
  void Enter() override;
  void LogicUpdata() override;
};
