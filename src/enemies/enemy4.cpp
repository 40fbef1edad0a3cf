#include "enemies/enemy4.h"

void Enemy4::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  playerDetectedStateData = LoadEnemyRecord<D_PlayerDetected>(kind);
  chargeStateData = LoadEnemyRecord<D_ChargeState>(kind);
  meleeAttackStateData = LoadEnemyRecord<D_MeleeAttack>(kind);
  lookForPlayerStateData = LoadEnemyRecord<D_LookForPlayer>(kind);
  stunStateStateData = LoadEnemyRecord<D_StunState>(kind);
  deadStateData = LoadEnemyRecord<D_DeadState>(kind);
}

void Enemy4::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPosition = melee;
}

void Enemy4::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  idleState = std::make_unique<E4_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState = std::make_unique<E4_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetectedStateData));
  chargeState = std::make_unique<E4_ChargeState>(this, sm, "charge", OrDefault(chargeStateData));
  meleeAttackState = std::make_unique<E4_MeleeAttackState>(this, sm, "meleeAttack", meleeAttackPosition, OrDefault(meleeAttackStateData));
  lookForPlayerState = std::make_unique<E4_LookForPlayerState>(this, sm, "lookForPlayer", OrDefault(lookForPlayerStateData));
  stunState = std::make_unique<E4_StunState>(this, sm, "stun", OrDefault(stunStateStateData));
  deadState = std::make_unique<E4_DeadState>(this, sm, "dead", OrDefault(deadStateData));
  SubscribeZeroHandlers();
}

void Enemy4::OnStart() { stateMachine->Initialize(idleState.get()); }
void Enemy4::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy4::HandleDead() { stateMachine->ChangeState(deadState.get()); }

void E4_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  // The idle timer runs but nothing reads it: the guard stays put until the player is very close.
  if (minChekcPlayer) To(enemy->playerDetectedState.get());
}

void E4_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Each rule applies on its own: the guard may pass through several states in this one update.
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  if (performLongRangeAction && !meleeAttack) To(enemy->chargeState.get());
  if (!longAttack) To(enemy->lookForPlayerState.get());
}

void E4_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  if (!isChargeTimeOver) return;
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  if (!longAttack) {
    To(enemy->lookForPlayerState.get());
    return;
  }
  if (!meleeAttack) To(enemy->chargeState.get());
}

void E4_LookForPlayerState::LogicUpdate() {
  LookForPlayerState::LogicUpdate();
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
