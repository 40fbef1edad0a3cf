/*
 * Declares the healer with its states and records. The state classes add transitions to the shared
 * behaviours, and both patrol and idle can raise the alert that leads to a charge. The enemy owns
 * its states, which find each other through its public fields, so OnCreate has to build them all
 * before updates begin.
 */
#pragma once
// Enemy5: the healer. Patrols; when a hurt ally is within agro range it pauses, then rushes at that ally,
// pulsing its buff on the allies around it.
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

// Breaks the circle between the states and the enemy that holds them.
class Enemy5;

// Hands over to idle when its time is up, or to alert for a hurt ally.
class E5_MoveState : public OwnedState<MoveState, Enemy5> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E5_IdleState : public OwnedState<IdleState, Enemy5> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// A pause before the charge; it ends early if maxChekcPlayer turns false.
class E5_PlayerDetectedState : public OwnedState<PlayerDetectedState, Enemy5> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Checks its target only after the charge time is over, so a charge under way is not redirected by
// these rules.
class E5_ChargeState : public OwnedState<ChargeState, Enemy5> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
class E5_StunState : public OwnedState<StunState, Enemy5> {
 public:
  using OwnedState::OwnedState;
  void LogicUpdate() override;
};
// Leaves dying to the shared DeadState and names no state to go to next.
class E5_DeadState : public OwnedState<DeadState, Enemy5> {
 public:
  using OwnedState::OwnedState;
};

class Enemy5 : public Entity {
 public:
  /// Fills every record field from the data folder of an enemy kind.
  void LoadData(std::string_view kind);
  void AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) override;

  std::unique_ptr<E5_IdleState> idleState;
  std::unique_ptr<E5_MoveState> moveState;
  std::unique_ptr<E5_PlayerDetectedState> playerDetectedState;
  std::unique_ptr<E5_ChargeState> chargeState;
  // Passed to the base class together with the stun state, and also entered from stun when HP is
  // 0.
  std::unique_ptr<E5_DeadState> deathState;
  std::unique_ptr<E5_StunState> stunState;

  // Filled by LoadData before OnCreate hands each record to its state.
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
