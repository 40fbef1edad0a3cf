/*
 * Declares the caster and a state class for each of its behaviours. OwnedState joins a shared
 * behaviour to its Enemy2, and the LogicUpdate overrides add the transitions. States reach their
 * siblings through the enemy's public fields, so all of them must exist before the first update.
 * The enemy owns its states but shares its read-only records.
 */
#pragma once
// Enemy2: the ranged caster. Patrols, shoots from range while it has mana, strikes when the player is very
// close, and hops back when the player gets very close and its dodge is ready.
#include <memory>
#include <string_view>

#include "enemies/entity.h"
#include "enemies/owned_state.h"
#include "enemies/states/dead_state.h"
#include "enemies/states/dodge_state.h"
#include "enemies/states/idle_state.h"
#include "enemies/states/look_for_player_state.h"
#include "enemies/states/melee_attack_state.h"
#include "enemies/states/move_state.h"
#include "enemies/states/player_detected_state.h"
#include "enemies/states/range_attack_state.h"
#include "enemies/states/stun_state.h"

// The state classes name Enemy2 before it is defined, and their updates live in the .cpp file,
// where its fields are known.
class Enemy2;

class E2_MoveState : public OwnedState<MoveState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E2_IdleState : public OwnedState<IdleState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Chooses between dodge, strike, shot, search and patrol, and holds its place while the chosen
// attack is not ready.
class E2_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E2_MeleeAttackState : public OwnedState<MeleeAttackState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E2_LookForPlayerState : public OwnedState<LookForPlayerState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E2_StunState : public OwnedState<StunState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Adds no transition of its own, so dying follows the shared DeadState.
class E2_DeadState : public OwnedState<DeadState, Enemy2> {
 public:
  using OwnedState::OwnedState;
};
// Once the hop is over, longAttack decides between alert and search.
class E2_DodgeState : public OwnedState<DodgeState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E2_RangeAttackState : public OwnedState<RangeAttackState, Enemy2> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};

class Enemy2 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  std::unique_ptr<E2_MoveState> moveState;
  // Patrol sets flipAfterIdle on this object just before changing to it.
  std::unique_ptr<E2_IdleState> idleState;
  std::unique_ptr<E2_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E2_MeleeAttackState> meleeAttackState;
  std::unique_ptr<E2_LookForPlayerState> lookForPlayerState;
  std::unique_ptr<E2_StunState> stunState;
  std::unique_ptr<E2_DeadState> deadState;
  // Also serves as the cooldown clock: the alert state reads its startTime and stateData while
  // another state is active.
  std::unique_ptr<E2_DodgeState> dodgeState;
  std::unique_ptr<E2_RangeAttackState> rangeAttackState;

  // Const because enemies of the same kind share one record; a change made through one would reach
  // the others.
  std::shared_ptr<const D_MoveState> moveStateData;
  std::shared_ptr<const D_IdleState> idleStateData;
  std::shared_ptr<const D_PlayerDetected> playerDetectedStateData;
  std::shared_ptr<const D_MeleeAttack> meleeAttackStateData;
  std::shared_ptr<const D_LookForPlayer> lookForPlayerStateData;
  std::shared_ptr<const D_StunState> stunStateStateData;
  std::shared_ptr<const D_DeadState> deadStateData;
  std::shared_ptr<const D_DodgeState> dodgeStateData;
  std::shared_ptr<const D_RangeAttackState> rangeAttackStateData;
  // Not owned here, and null until AssignAttackPositions runs.
  engine::Transform* meleeAttackPosition = nullptr;
  engine::Transform* rangedAttackPosition = nullptr;

 protected:
  // Builds the states from the records and positions above, after the base class has done its own
  // set-up.
  void OnCreate() override;
};
