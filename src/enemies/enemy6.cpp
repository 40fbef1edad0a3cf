/*
 * Builds the drainer's states and steers them by maxChekcPlayer, which is tested in every update
 * below. Patrol and idle raise the alert, the alert leads to a charge, and charges repeat until
 * the flag is false at the end of one. The enemy then goes idle, and patrol resumes when the idle
 * time is over.
 */
#include "enemies/enemy6.h"

void Enemy6::LoadData(std::string_view kind) {
  LoadRecords(kind, entityData, idleStateData, moveStateData, playerDetecteData, chargeStateData, stunStateData,
              deathStateData);
}

void Enemy6::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy6::OnCreate() {
  Entity::OnCreate();
  moveState = MakeState<E6_MoveState>(this, "move", moveStateData);
  idleState = MakeState<E6_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E6_PlayerDetectedState>(this, "playerDetected", playerDetecteData);
  chargeState = MakeState<E6_ChargeState>(this, "charge", chargeStateData);
  stunState = MakeState<E6_StunState>(this, "stun", stunStateData);
  deathState = MakeState<E6_DeadState>(this, "dead", deathStateData);
  // Move, stun and dead go to the base class as plain pointers; ownership stays with the fields.
  UseStates(moveState.get(), stunState.get(), deathState.get());
}

void E6_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  // Unlike the other patrols, this one never asks idle to turn it around.
  if (isMoveIdleTimeOver)
    To(enemy->idleState.get());
  else if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
}

void E6_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  // Checked before the timer, so the pause ends at once when the flag is set.
  if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E6_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Losing the player cancels the alert whether or not the wait is over; only the charge needs the
  // wait.
  if (performLongRangeAction) {
    if (maxChekcPlayer)
      To(enemy->chargeState.get());
    else
      To(enemy->moveState.get());
  } else if (!maxChekcPlayer) {
    To(enemy->moveState.get());
  }
}

void E6_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  // A player who leaves and returns during the charge changes nothing, as the flag is read once
  // its time is up.
  if (!isChargeTimeOver) return;
  if (maxChekcPlayer)
    To(enemy->chargeState.get());
  else
    To(enemy->idleState.get());
}

void E6_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver) {
    if (maxChekcPlayer)
      To(enemy->playerDetectedState.get());
    else
      To(enemy->moveState.get());
  } else if (HP() == 0) {
    // Reached only while the stun is still running.
    To(enemy->deathState.get());
  }
}
