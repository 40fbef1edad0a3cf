#pragma once
// PlayerBackJumpState: the back jump.
#include "player/player_ground_state.h"

/// A short hop backwards at move speed during which the player cannot be hit.
class PlayerBackJumpState : public PlayerGroundState {
 public:
  using PlayerGroundState::PlayerGroundState;
  void Enter() override;
  void LogicUpdata() override;
  void Exit() override;

 private:
  void SetHurtCollider(bool on);
};
