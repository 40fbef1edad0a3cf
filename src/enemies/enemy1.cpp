/*
 * Builds the enemy's states from its loaded records and decides what follows each of them. Every
 * LogicUpdate here runs its base version first, then picks the next state from the timers and
 * player checks. LoadData and AssignAttackPositions belong before OnCreate, which hands the
 * records and the melee point to the states.
 */
#include "enemies/enemy1.h"

void Enemy1::LoadData(std::string_view kind) {
  LoadRecords(kind, entityData, idleStateData, moveStateData, playerDetecteData, chargeStateData,
              lookForPlayerStateData, meleeAttackStateDate, stunStateData, deathStateData);
}

void Enemy1::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy1::OnCreate() {
  Entity::OnCreate();
  moveState = MakeState<E1_MoveState>(this, "move", moveStateData);
  idleState = MakeState<E1_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E1_PlayerDetectedState>(this, "playerDetected", playerDetecteData);
  chargeState = MakeState<E1_ChargeState>(this, "charge", chargeStateData);
  lookForPlayerState = MakeState<E1_LookForPlayer>(this, "lookForPlayer", lookForPlayerStateData);
  meleeAttackState = MakeState<E1_MeleeAttackData>(this, "meleeAttack", meleeAttackStateDate, meleeAttackPositon);
  stunState = MakeState<E1_StunState>(this, "stun", stunStateData);
  deathState = MakeState<E1_DeadState>(this, "dead", deathStateData);
  // These are plain pointers; the unique_ptr members keep ownership.
  UseStates(moveState.get(), stunState.get(), deathState.get());
}

void E1_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  // The patrol timeout is tested first, so it wins over a player noticed in the same update.
  if (now() > startTime + static_cast<float>(rangeTime)) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (maxChekcPlayer) {
    To(enemy->playerDetectedState.get());
  } else if (meleeAttack && canAtt()) {
    To(enemy->meleeAttackState.get());
  }
}

void E1_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  // Noticing the player cuts the pause short.
  if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E1_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Each rule applies on its own: the enemy may pass through several states in this one update.
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  // A charge started here still gives way to the search state if the next check finds no player.
  if (performLongRangeAction && !meleeAttack) To(enemy->chargeState.get());
  if (!maxChekcPlayer) To(enemy->lookForPlayerState.get());
}

void E1_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  // The charge runs its full time, even if the player comes into melee range earlier.
  if (!isChargeTimeOver) return;
  // Once time is up and the player is still noticed, canAtt() decides: true leads to a strike in
  // melee range or another charge outside it, false leads to idle.
  if (meleeAttack && canAtt())
    To(enemy->meleeAttackState.get());
  else if (!maxChekcPlayer)
    To(enemy->lookForPlayerState.get());
  else if (!meleeAttack && canAtt())
    To(enemy->chargeState.get());
  else
    To(enemy->idleState.get());
}

void E1_LookForPlayer::LogicUpdate() {
  LookForPlayerState::LogicUpdate();
  if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
  else if (isAllTurnsTimeDone)
    To(enemy->moveState.get());
}

void E1_MeleeAttackData::LogicUpdate() {
  MeleeAttackState::LogicUpdate();
  // No transition is made here until the animation has finished, so the swing plays out.
  if (!isAnimationFinished) return;
  if (!maxChekcPlayer)
    To(enemy->lookForPlayerState.get());
  else if (meleeAttack && canAtt())
    To(enemy->meleeAttackState.get());
  else
    To(enemy->playerDetectedState.get());
}

void E1_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  // The cast gives both branches a common pointer type. The HP test is reached only while the stun
  // is still running.
  if (isStunIimeOver)
    To(maxChekcPlayer ? static_cast<State*>(enemy->playerDetectedState.get()) : enemy->lookForPlayerState.get());
  else if (HP() == 0)
    To(enemy->deathState.get());
}
