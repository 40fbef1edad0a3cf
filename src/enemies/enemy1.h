/*
 * Each state class extends a general state through OwnedState, and those that override LogicUpdate
 * choose their successor among the pointers held in Enemy1. The enemy owns the state objects and
 * holds shared, read-only records, which LoadData fills and OnCreate passes to the states.
 */
#pragma once
// Enemy1: the melee charger. Patrols, pauses when the player comes into agro range, rushes at the player and
// strikes once the player is inside its melee box.
#include <memory>
#include <string_view>

#include "enemies/entity.h"
#include "enemies/owned_state.h"
#include "enemies/states/charge_state.h"
#include "enemies/states/dead_state.h"
#include "enemies/states/idle_state.h"
#include "enemies/states/look_for_player_state.h"
#include "enemies/states/melee_attack_state.h"
#include "enemies/states/move_state.h"
#include "enemies/states/player_detected_state.h"
#include "enemies/states/stun_state.h"

// Declared ahead because the state classes name Enemy1 as a template argument before its
// definition.
class Enemy1;

class E1_IdleState : public OwnedState<IdleState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Patrolling ends on a timeout, which also requests a turn after the idle pause, or when the
// player is noticed or in melee range.
class E1_MoveState : public OwnedState<MoveState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Its rules are not exclusive, so one update can switch state more than once.
class E1_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E1_ChargeState : public OwnedState<ChargeState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E1_LookForPlayer : public OwnedState<LookForPlayerState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// This is a state, despite the ending of its name; its record is D_MeleeAttack.
class E1_MeleeAttackData : public OwnedState<MeleeAttackState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Adds no transition, so anything it does comes from DeadState.
class E1_DeadState : public OwnedState<DeadState, Enemy1> {
 public:
  using OwnedState::OwnedState;
};
class E1_StunState : public OwnedState<StunState, Enemy1> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};

class Enemy1 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  // Keeps the melee point and ignores the ranged one.
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  // The states are null until OnCreate has run; they refer to each other through the enemy, so
  // they are created together.
  std::unique_ptr<E1_IdleState> idleState;
  std::unique_ptr<E1_MoveState> moveState;
  std::unique_ptr<E1_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E1_ChargeState> chargeState;
  std::unique_ptr<E1_LookForPlayer> lookForPlayerState;
  std::unique_ptr<E1_MeleeAttackData> meleeAttackState;
  std::unique_ptr<E1_DeadState> deathState;
  std::unique_ptr<E1_StunState> stunState;

  // The records are const, so a state cannot change values that others may share.
  std::shared_ptr<const D_IdleState> idleStateData;
  std::shared_ptr<const D_MoveState> moveStateData;
  std::shared_ptr<const D_PlayerDetected> playerDetecteData;
  std::shared_ptr<const D_ChargeState> chargeStateData;
  std::shared_ptr<const D_LookForPlayer> lookForPlayerStateData;
  std::shared_ptr<const D_MeleeAttack> meleeAttackStateDate;
  std::shared_ptr<const D_StunState> stunStateData;
  std::shared_ptr<const D_DeadState> deathStateData;
  // Not owned; stays null until AssignAttackPositions is called.
  engine::Transform* meleeAttackPositon = nullptr;

 protected:
  void OnCreate() override;
};
