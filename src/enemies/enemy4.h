/*
 * Declares the guard, the states it moves between and the records behind them. It has a charge but
 * no patrol or ranged attack, so its states form a loop from idle through alert and attack to
 * search. Each state class adds transitions to a shared behaviour and reaches the other states
 * through the owning Enemy4.
 */
#pragma once
// Enemy4: the stationary guard. Waits in place; when the player comes very close it pauses, then strikes if
// the player is in its melee box or charges after the pause.
#include <memory>
#include <string_view>

#include "enemies/entity.h"
#include "enemies/owned_state.h"
#include "enemies/states/charge_state.h"
#include "enemies/states/dead_state.h"
#include "enemies/states/idle_state.h"
#include "enemies/states/look_for_player_state.h"
#include "enemies/states/melee_attack_state.h"
#include "enemies/states/player_detected_state.h"
#include "enemies/states/stun_state.h"

// Lets the states below be tied to Enemy4 before its own definition.
class Enemy4;

// Wakes on minChekcPlayer alone, so a player who is merely in long range does not rouse it.
class E4_IdleState : public OwnedState<IdleState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Its tests are independent, not a chain, so a later one can override an earlier one.
class E4_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Can follow itself: a finished charge starts again while longAttack holds and the player is out
// of melee reach.
class E4_ChargeState : public OwnedState<ChargeState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E4_MeleeAttackState : public OwnedState<MeleeAttackState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Acts as a single check between losing the player and returning to idle.
class E4_LookForPlayerState : public OwnedState<LookForPlayerState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Wakes by longAttack, the same test that ends the strike.
class E4_StunState : public OwnedState<StunState, Enemy4> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E4_DeadState : public OwnedState<DeadState, Enemy4> {
 public:
  using OwnedState::OwnedState;
};

class Enemy4 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  // Owned here; the other states hold no ownership and reach this one through the enemy.
  std::unique_ptr<E4_IdleState> idleState;
  std::unique_ptr<E4_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E4_ChargeState> chargeState;
  std::unique_ptr<E4_MeleeAttackState> meleeAttackState;
  std::unique_ptr<E4_LookForPlayerState> lookForPlayerState;
  std::unique_ptr<E4_StunState> stunState;
  std::unique_ptr<E4_DeadState> deadState;

  // Read-only and shared with other guards of the same kind.
  std::shared_ptr<const D_IdleState> idleStateData;
  std::shared_ptr<const D_PlayerDetected> playerDetectedStateData;
  std::shared_ptr<const D_ChargeState> chargeStateData;
  std::shared_ptr<const D_MeleeAttack> meleeAttackStateData;
  std::shared_ptr<const D_LookForPlayer> lookForPlayerStateData;
  std::shared_ptr<const D_StunState> stunStateStateData;
  std::shared_ptr<const D_DeadState> deadStateData;
  // Borrowed, and handed to the melee state when OnCreate builds it, so it must be assigned
  // earlier.
  engine::Transform* meleeAttackPosition = nullptr;

 protected:
  void OnCreate() override;
};
