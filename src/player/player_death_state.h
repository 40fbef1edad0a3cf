#pragma once
// PlayerDeathState: the dead player.
#include "player/player_ground_state.h"

/// Lies on its side until the death record says the player lives again.
class PlayerDeathState : public PlayerGroundState {
 public:
  using PlayerGroundState::PlayerGroundState;
  void Enter() override;
  void LogicUpdata() override;
  void Exit() override;
};
