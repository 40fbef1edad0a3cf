#pragma once
// PlayerGroundState: what idle, move, back jump and death share: every frame, before anything else, it decides
// whether to start an attack, the skill, a back jump, or to fall dead.
#include "player/player_state.h"

class DamageReceiver;
class Movement;

class PlayerGroundState : public PlayerState {
 public:
  using PlayerState::PlayerState;

  void Enter() override;
  /// The common ground step. When it changes to another state, the calling state's own checks are skipped for
  /// the rest of the frame (see HasLeft): a just-started attack, skill or back jump is never undone by the
  /// state that started it.
  void LogicUpdata() override;
  void Exit() override;

  /// Copy of the input handler's back-jump request, taken at the start of the frame's step.
  bool backJumpInput = false;

  Movement* GetMovement();
  DamageReceiver* GetDamageReceiver();

 protected:
  /// The player's move speed (BaseAttribute 11), read every frame so upgrades apply at once.
  float MoveSpeed();

 private:
  engine::Ref< ::Movement> movement;
  engine::Ref< ::DamageReceiver> damageReceiver;
};
