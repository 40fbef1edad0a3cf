#include "enemies/enemy5.h"

void Enemy5::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  moveStateData = LoadEnemyRecord<D_MoveState>(kind);
  playerDetecteData = LoadEnemyRecord<D_PlayerDetected>(kind);
  chargeStateData = LoadEnemyRecord<D_ChargeState>(kind);
  stunStateData = LoadEnemyRecord<D_StunState>(kind);
  deathStateData = LoadEnemyRecord<D_DeadState>(kind);
}

void Enemy5::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  (void)ranged;
  meleeAttackPositon = melee;
}

void Enemy5::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  moveState = std::make_unique<E5_MoveState>(this, sm, "move", OrDefault(moveStateData));
  idleState = std::make_unique<E5_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState = std::make_unique<E5_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetecteData));
  chargeState = std::make_unique<E5_ChargeState>(this, sm, "charge", OrDefault(chargeStateData));
  stunState = std::make_unique<E5_StunState>(this, sm, "stun", OrDefault(stunStateData));
  deathState = std::make_unique<E5_DeadState>(this, sm, "dead", OrDefault(deathStateData));
  SubscribeZeroHandlers();
}

void Enemy5::OnStart() { stateMachine->Initialize(moveState.get()); }
void Enemy5::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy5::HandleDead() { stateMachine->ChangeState(deathState.get()); }

void E5_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  if (isMoveIdleTimeOver) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (EnemyMaxHurted) {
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
    To(enemy->idleState.get());
  }
}

void E5_StunState::LogicUpdate() {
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
