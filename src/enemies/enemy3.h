/*
 * Declares the two-spell caster, its state classes and the data they run on. Each state class adds
 * Enemy3's transitions to a shared behaviour and finds the next state through the enemy's public
 * fields. The enemy owns the states for its whole life, while records are shared and attack
 * positions are borrowed.
 */
#pragma once
// Enemy3: the caster with a close and a far spell. Like Enemy2 without the dodge; its far spell waits for the
// alert pause to have lasted a while.
#include <memory>
#include <string_view>

#include "enemies/entity.h"
#include "enemies/owned_state.h"
#include "enemies/states/dead_state.h"
#include "enemies/states/idle_state.h"
#include "enemies/states/look_for_player_state.h"
#include "enemies/states/melee_attack_state.h"
#include "enemies/states/move_state.h"
#include "enemies/states/player_detected_state.h"
#include "enemies/states/range_attack_state.h"
#include "enemies/states/stun_state.h"

// Needed because the states refer to Enemy3 and Enemy3 in turn holds the states.
class Enemy3;

// Goes idle on time-out, or casts either spell directly from patrol.
class E3_MoveState : public OwnedState<MoveState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E3_IdleState : public OwnedState<IdleState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Prefers the near spell, then the far one after its wait, then search or patrol.
class E3_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Leaves once its animation has finished, for alert or search.
class E3_MeleeAttackState : public OwnedState<MeleeAttackState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E3_LookForPlayerState : public OwnedState<LookForPlayerState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Either wakes into alert or search, or passes to the dead state when HP is 0 during the stun.
class E3_StunState : public OwnedState<StunState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E3_DeadState : public OwnedState<DeadState, Enemy3> {
 public:
  using OwnedState::OwnedState;
};
// The far spell reuses the shared RangeAttackState, so it has the same base behaviour as Enemy2's
// shot and differs in its record and transitions.
class E3_RangeWankState : public OwnedState<RangeAttackState, Enemy3> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};

class Enemy3 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  std::unique_ptr<E3_MoveState> moveState;
  // Written to by patrol, which asks for a turn through flipAfterIdle before entering it.
  std::unique_ptr<E3_IdleState> idleState;
  std::unique_ptr<E3_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E3_MeleeAttackState> meleeAttackState;
  std::unique_ptr<E3_LookForPlayerState> lookForPlayerState;
  std::unique_ptr<E3_StunState> stunState;
  std::unique_ptr<E3_DeadState> deadState;
  std::unique_ptr<E3_RangeWankState> rangeWankState;

  // Null until LoadData fills them; OnCreate then passes each record to its state.
  std::shared_ptr<const D_MoveState> moveStateData;
  std::shared_ptr<const D_IdleState> idleStateData;
  std::shared_ptr<const D_PlayerDetected> playerDetectedStateData;
  std::shared_ptr<const D_MeleeAttack> meleeAttackStateData;
  std::shared_ptr<const D_LookForPlayer> lookForPlayerStateData;
  std::shared_ptr<const D_StunState> stunStateStateData;
  std::shared_ptr<const D_DeadState> deadStateData;
  // Holds the same record type as Enemy2's rangeAttackStateData, under another field name.
  std::shared_ptr<const D_RangeAttackState> rangeWankStateData;
  engine::Transform* meleeAttackPosition = nullptr;
  engine::Transform* rangedAttackPosition = nullptr;

 protected:
  // Must come after the records and positions are set, since the states are built from them here.
  void OnCreate() override;
};
