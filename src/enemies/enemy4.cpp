/*
 * Builds the guard's states and decides when it leaves its post. Idle leads to alert, alert leads
 * to a strike, a charge or a search, and the search ends in alert or idle. Alert and charge can
 * ask for more than one change in a single update, so the order of their tests matters.
 */
#include "enemies/enemy4.h"

void Enemy4::LoadData(std::string_view kind) {
  LoadRecords(kind, entityData, idleStateData, playerDetectedStateData, chargeStateData, meleeAttackStateData,
              lookForPlayerStateData, stunStateStateData, deadStateData);
}

void Enemy4::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPosition = melee;
}

void Enemy4::OnCreate() {
  Entity::OnCreate();
  idleState = MakeState<E4_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E4_PlayerDetectedState>(this, "playerDetected", playerDetectedStateData);
  chargeState = MakeState<E4_ChargeState>(this, "charge", chargeStateData);
  meleeAttackState = MakeState<E4_MeleeAttackState>(this, "meleeAttack", meleeAttackStateData, meleeAttackPosition);
  lookForPlayerState = MakeState<E4_LookForPlayerState>(this, "lookForPlayer", lookForPlayerStateData);
  stunState = MakeState<E4_StunState>(this, "stun", stunStateStateData);
  deadState = MakeState<E4_DeadState>(this, "dead", deadStateData);
  // Idle takes the place that the patrolling enemies give to their move state, as this one has no
  // patrol.
  UseStates(idleState.get(), stunState.get(), deadState.get());
}

void E4_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  // The idle timer runs but nothing reads it: the guard stays put until the player is very close.
  if (minChekcPlayer) To(enemy->playerDetectedState.get());
}

void E4_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Each rule applies on its own: the guard may pass through several states in this one update.
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  // A player already in melee reach blocks the charge, even when the strike is not ready.
  if (performLongRangeAction && !meleeAttack) To(enemy->chargeState.get());
  // Tested last, so it has the final say: if a charge was just requested but longAttack is false,
  // the update ends in search.
  if (!longAttack) To(enemy->lookForPlayerState.get());
}

void E4_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  // No transition is considered until the charge has run its full time.
  if (!isChargeTimeOver) return;
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  if (!longAttack) {
    To(enemy->lookForPlayerState.get());
    return;
  }
  // Starts another charge. With the player in melee reach but the strike not ready, nothing is
  // requested and the test repeats on the next update.
  if (!meleeAttack) To(enemy->chargeState.get());
}

void E4_LookForPlayerState::LogicUpdate() {
  LookForPlayerState::LogicUpdate();
  // Both branches leave, so the search is over on its first update, and the number of turns plays
  // no part.
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else
    To(enemy->idleState.get());
}

void E4_MeleeAttackState::LogicUpdate() {
  MeleeAttackState::LogicUpdate();
  if (!isAnimationFinished) return;
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else
    To(enemy->lookForPlayerState.get());
}

void E4_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver) {
    if (longAttack)
      To(enemy->playerDetectedState.get());
    else
      To(enemy->lookForPlayerState.get());
  } else if (HP() == 0) {
    To(enemy->deadState.get());
  }
}
