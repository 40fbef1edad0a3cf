/*
 * Builds the healer's states and drives them by hurt allies instead of attack reach. Patrol and
 * idle react to EnemyMaxHurted, the alert state waits before it charges, and a finished charge
 * repeats, holds or drops to idle. With no search state, losing the target leads back to patrol or
 * idle.
 */
#include "enemies/enemy5.h"

void Enemy5::LoadData(std::string_view kind) {
  LoadRecords(kind, entityData, idleStateData, moveStateData, playerDetecteData, chargeStateData, stunStateData,
              deathStateData);
}

void Enemy5::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy5::OnCreate() {
  Entity::OnCreate();
  moveState = MakeState<E5_MoveState>(this, "move", moveStateData);
  idleState = MakeState<E5_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E5_PlayerDetectedState>(this, "playerDetected", playerDetecteData);
  chargeState = MakeState<E5_ChargeState>(this, "charge", chargeStateData);
  stunState = MakeState<E5_StunState>(this, "stun", stunStateData);
  deathState = MakeState<E5_DeadState>(this, "dead", deathStateData);
  UseStates(moveState.get(), stunState.get(), deathState.get());
}

void E5_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  if (isMoveIdleTimeOver) {
    // Set before the change, so idle already has the request when it starts.
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (EnemyMaxHurted) {
    // The time-out is tested first, so a hurt ally noticed on that same update is left for idle to
    // pick up.
    To(enemy->playerDetectedState.get());
  }
}

void E5_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  if (EnemyMaxHurted)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E5_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Without maxChekcPlayer both branches return to patrol; with it, the enemy waits until
  // performLongRangeAction allows the charge.
  if (performLongRangeAction) {
    if (maxChekcPlayer)
      To(enemy->chargeState.get());
    else
      To(enemy->moveState.get());
  } else if (!maxChekcPlayer) {
    To(enemy->moveState.get());
  }
}

void E5_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  if (!isChargeTimeOver) return;
  if (maxChekcPlayer && EnemyRangeHurted) {
    // A hurt ally only in the wider range keeps it charging at its last target, without a new pulse.
    if (EnemyMaxHurted) To(enemy->chargeState.get());
  } else {
    // Reached when either flag is missing; no turn is requested on this path, unlike the one from
    // patrol.
    To(enemy->idleState.get());
  }
}

void E5_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver) {
    // Patrol stands in for the search that other enemies make here.
    if (maxChekcPlayer)
      To(enemy->playerDetectedState.get());
    else
      To(enemy->moveState.get());
  } else if (HP() == 0) {
    To(enemy->deathState.get());
  }
}
