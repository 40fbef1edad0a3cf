#include "enemies/enemy6.h"

void Enemy6::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  moveStateData = LoadEnemyRecord<D_MoveState>(kind);
  playerDetecteData = LoadEnemyRecord<D_PlayerDetected>(kind);
  chargeStateData = LoadEnemyRecord<D_ChargeState>(kind);
  stunStateData = LoadEnemyRecord<D_StunState>(kind);
  deathStateData = LoadEnemyRecord<D_DeadState>(kind);
}

void Enemy6::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy6::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  moveState = std::make_unique<E6_MoveState>(this, sm, "move", OrDefault(moveStateData));
  idleState = std::make_unique<E6_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState = std::make_unique<E6_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetecteData));
  chargeState = std::make_unique<E6_ChargeState>(this, sm, "charge", OrDefault(chargeStateData));
  stunState = std::make_unique<E6_StunState>(this, sm, "stun", OrDefault(stunStateData));
  deathState = std::make_unique<E6_DeadState>(this, sm, "dead", OrDefault(deathStateData));
  SubscribeZeroHandlers();
}

void Enemy6::OnStart() { stateMachine->Initialize(moveState.get()); }
void Enemy6::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy6::HandleDead() { stateMachine->ChangeState(deathState.get()); }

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
  if (maxChekcPlayer)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E6_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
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
    To(enemy->deathState.get());
  }
}
