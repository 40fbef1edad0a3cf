#include "enemies/enemy1.h"

void Enemy1::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  moveStateData = LoadEnemyRecord<D_MoveState>(kind);
  playerDetecteData = LoadEnemyRecord<D_PlayerDetected>(kind);
  chargeStateData = LoadEnemyRecord<D_ChargeState>(kind);
  lookForPlayerStateData = LoadEnemyRecord<D_LookForPlayer>(kind);
  meleeAttackStateDate = LoadEnemyRecord<D_MeleeAttack>(kind);
  stunStateData = LoadEnemyRecord<D_StunState>(kind);
  deathStateData = LoadEnemyRecord<D_DeadState>(kind);
}

void Enemy1::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy1::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  moveState = std::make_unique<E1_MoveState>(this, sm, "move", OrDefault(moveStateData));
  idleState = std::make_unique<E1_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState =
      std::make_unique<E1_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetecteData));
  chargeState = std::make_unique<E1_ChargeState>(this, sm, "charge", OrDefault(chargeStateData));
  lookForPlayerState = std::make_unique<E1_LookForPlayer>(this, sm, "lookForPlayer", OrDefault(lookForPlayerStateData));
  meleeAttackState = std::make_unique<E1_MeleeAttackData>(this, sm, "meleeAttack", meleeAttackPositon,
                                                          OrDefault(meleeAttackStateDate));
  stunState = std::make_unique<E1_StunState>(this, sm, "stun", OrDefault(stunStateData));
  deathState = std::make_unique<E1_DeadState>(this, sm, "dead", OrDefault(deathStateData));
  SubscribeZeroHandlers();
}

void Enemy1::OnStart() { stateMachine->Initialize(moveState.get()); }
void Enemy1::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy1::HandleDead() { stateMachine->ChangeState(deathState.get()); }

void E1_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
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
  if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E1_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  // Each rule applies on its own: the enemy may pass through several states in this one update.
  if (meleeAttack && canAtt()) To(enemy->meleeAttackState.get());
  if (performLongRangeAction && !meleeAttack) To(enemy->chargeState.get());
  if (!maxChekcPlayer) To(enemy->lookForPlayerState.get());
}

void E1_ChargeState::LogicUpdate() {
  ChargeState::LogicUpdate();
  if (!isChargeTimeOver) return;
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
  if (isStunIimeOver)
    To(maxChekcPlayer ? static_cast<State*>(enemy->playerDetectedState.get()) : enemy->lookForPlayerState.get());
  else if (HP() == 0)
    To(enemy->deathState.get());
}
