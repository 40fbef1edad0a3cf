#pragma once
// Enemy6: the drainer. Patrols; when the player is within agro range it pauses, then rushes at the player
// again and again while the player stays in range, pulsing its drain.
#include <memory>
#include <string_view>

#include "enemies/entity.h"
#include "enemies/owned_state.h"
#include "enemies/states/charge_state.h"
#include "enemies/states/dead_state.h"
#include "enemies/states/idle_state.h"
#include "enemies/states/move_state.h"
#include "enemies/states/player_detected_state.h"
#include "enemies/states/stun_state.h"

class Enemy6;

class E6_MoveState : public OwnedState<MoveState, Enemy6> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E6_IdleState : public OwnedState<IdleState, Enemy6> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E6_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy6> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E6_ChargeState : public OwnedState<ChargeState, Enemy6> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E6_StunState : public OwnedState<StunState, Enemy6> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E6_DeadState : public OwnedState<DeadState, Enemy6> {
 public:
  using OwnedState::OwnedState;
};

class Enemy6 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  std::unique_ptr<E6_IdleState> idleState;
  std::unique_ptr<E6_MoveState> moveState;
  std::unique_ptr<E6_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E6_ChargeState> chargeState;
  std::unique_ptr<E6_DeadState> deathState;
  std::unique_ptr<E6_StunState> stunState;

  std::shared_ptr<const D_IdleState> idleStateData;
  std::shared_ptr<const D_MoveState> moveStateData;
  std::shared_ptr<const D_PlayerDetected> playerDetecteData;
  std::shared_ptr<const D_ChargeState> chargeStateData;
  std::shared_ptr<const D_StunState> stunStateData;
  std::shared_ptr<const D_DeadState> deathStateData;
  engine::Transform* meleeAttackPositon = nullptr;

 protected:
  void OnCreate() override;
};
