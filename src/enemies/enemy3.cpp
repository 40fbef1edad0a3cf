#include "enemies/enemy3.h"

void Enemy3::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  moveStateData = LoadEnemyRecord<D_MoveState>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  playerDetectedStateData = LoadEnemyRecord<D_PlayerDetected>(kind);
  meleeAttackStateData = LoadEnemyRecord<D_MeleeAttack>(kind);
  lookForPlayerStateData = LoadEnemyRecord<D_LookForPlayer>(kind);
  stunStateStateData = LoadEnemyRecord<D_StunState>(kind);
  deadStateData = LoadEnemyRecord<D_DeadState>(kind);
  rangeWankStateData = LoadEnemyRecord<D_RangeAttackState>(kind);
}

void Enemy3::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  meleeAttackPosition = melee;
  rangedAttackPosition = ranged;
}

void Enemy3::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  moveState = std::make_unique<E3_MoveState>(this, sm, "move", OrDefault(moveStateData));
  idleState = std::make_unique<E3_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState = std::make_unique<E3_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetectedStateData));
  meleeAttackState = std::make_unique<E3_MeleeAttackState>(this, sm, "meleeWank", meleeAttackPosition, OrDefault(meleeAttackStateData));
  lookForPlayerState = std::make_unique<E3_LookForPlayerState>(this, sm, "lookForPlayer", OrDefault(lookForPlayerStateData));
  stunState = std::make_unique<E3_StunState>(this, sm, "stun", OrDefault(stunStateStateData));
  deadState = std::make_unique<E3_DeadState>(this, sm, "dead", OrDefault(deadStateData));
  rangeWankState = std::make_unique<E3_RangeWankState>(this, sm, "rangeWank", rangedAttackPosition, OrDefault(rangeWankStateData));
  SubscribeZeroHandlers();
}

void Enemy3::OnStart() { stateMachine->Initialize(moveState.get()); }
void Enemy3::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy3::HandleDead() { stateMachine->ChangeState(deadState.get()); }

void E3_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  if (now() > startTime + static_cast<float>(rangeTime)) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (meleeAttack) {
    if (canAtt()) To(enemy->meleeAttackState.get());
  } else if (longAttack && MP() > 0 && canAtt()) {
    To(enemy->rangeWankState.get());
  }
}

void E3_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E3_LookForPlayerState::LogicUpdate() {
  LookForPlayerState::LogicUpdate();
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else if (isAllTurnDone)
    To(enemy->moveState.get());
}

void E3_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  if (meleeAttack && canAtt())
    To(enemy->meleeAttackState.get());
  else if (!meleeAttack && longAttack && now() >= startTime + stateData->rangeTime && MP() > 0 && canAtt())
    To(enemy->rangeWankState.get());
  else if (!longAttack)
    To(enemy->lookForPlayerState.get());
  else if (!minChekcPlayer && MP() <= 0)
    To(enemy->moveState.get());
}

namespace {
template <class S>
void BackToAlertOrSearch(S& state) {
  if (state.longAttack)
    state.stateMachine->ChangeState(state.enemy->playerDetectedState.get());
  else
    state.stateMachine->ChangeState(state.enemy->lookForPlayerState.get());
}
}  // namespace

void E3_MeleeAttackState::LogicUpdate() {
  MeleeAttackState::LogicUpdate();
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E3_RangeWankState::LogicUpdate() {
  RangeAttackState::LogicUpdate();
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E3_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver) {
    if (maxChekcPlayer)
      To(enemy->playerDetectedState.get());
    else
      To(enemy->lookForPlayerState.get());
  } else if (HP() == 0) {
    To(enemy->deadState.get());
  }
}
