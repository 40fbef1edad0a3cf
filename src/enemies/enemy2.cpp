#include "enemies/enemy2.h"

void Enemy2::LoadData(std::string_view kind) {
  entityData = LoadEnemyRecord<D_Entiry>(kind);
  moveStateData = LoadEnemyRecord<D_MoveState>(kind);
  idleStateData = LoadEnemyRecord<D_IdleState>(kind);
  playerDetectedStateData = LoadEnemyRecord<D_PlayerDetected>(kind);
  meleeAttackStateData = LoadEnemyRecord<D_MeleeAttack>(kind);
  lookForPlayerStateData = LoadEnemyRecord<D_LookForPlayer>(kind);
  stunStateStateData = LoadEnemyRecord<D_StunState>(kind);
  deadStateData = LoadEnemyRecord<D_DeadState>(kind);
  dodgeStateData = LoadEnemyRecord<D_DodgeState>(kind);
  rangeAttackStateData = LoadEnemyRecord<D_RangeAttackState>(kind);
}

void Enemy2::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  meleeAttackPosition = melee;
  rangedAttackPosition = ranged;
}

void Enemy2::OnCreate() {
  Entity::OnCreate();
  FiniteStateMachine* sm = stateMachine.get();
  moveState = std::make_unique<E2_MoveState>(this, sm, "move", OrDefault(moveStateData));
  idleState = std::make_unique<E2_IdleState>(this, sm, "idle", OrDefault(idleStateData));
  playerDetectedState = std::make_unique<E2_PlayerDetectedState>(this, sm, "playerDetected", OrDefault(playerDetectedStateData));
  meleeAttackState = std::make_unique<E2_MeleeAttackState>(this, sm, "meleeAttack", meleeAttackPosition, OrDefault(meleeAttackStateData));
  lookForPlayerState = std::make_unique<E2_LookForPlayerState>(this, sm, "lookForPlayer", OrDefault(lookForPlayerStateData));
  stunState = std::make_unique<E2_StunState>(this, sm, "stun", OrDefault(stunStateStateData));
  deadState = std::make_unique<E2_DeadState>(this, sm, "dead", OrDefault(deadStateData));
  dodgeState = std::make_unique<E2_DodgeState>(this, sm, "dodge", OrDefault(dodgeStateData));
  rangeAttackState = std::make_unique<E2_RangeAttackState>(this, sm, "rangedAttack", rangedAttackPosition, OrDefault(rangeAttackStateData));
  SubscribeZeroHandlers();
}

void Enemy2::OnStart() { stateMachine->Initialize(moveState.get()); }
void Enemy2::HandlePoiseZero() { stateMachine->ChangeState(stunState.get()); }
void Enemy2::HandleDead() { stateMachine->ChangeState(deadState.get()); }

void E2_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  if (now() > startTime + static_cast<float>(rangeTime)) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (meleeAttack) {
    if (canAtt()) To(enemy->meleeAttackState.get());
  } else if (longAttack && MP() > 0 && canAtt()) {
    To(enemy->rangeAttackState.get());
  }
}

void E2_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else if (isIdleTimeOver)
    To(enemy->moveState.get());
}

void E2_LookForPlayerState::LogicUpdate() {
  LookForPlayerState::LogicUpdate();
  // Leaves right after its last turn, without waiting out the turn interval.
  if (longAttack)
    To(enemy->playerDetectedState.get());
  else if (isAllTurnDone)
    To(enemy->moveState.get());
}

void E2_PlayerDetectedState::LogicUpdate() {
  PlayerDetectedState::LogicUpdate();
  if (minChekcPlayer) {
    // The dodge cooldown counts from the start of the previous dodge (0 before the first one).
    if (now() >= enemy->dodgeState->startTime + enemy->dodgeState->stateData->dodgeCoolDown)
      To(enemy->dodgeState.get());
    else if (canAtt())
      To(enemy->meleeAttackState.get());
  } else if (!longAttack) {
    To(enemy->lookForPlayerState.get());
  } else if (MP() > 0 && canAtt()) {
    To(enemy->rangeAttackState.get());
  } else if (MP() <= 0) {
    To(enemy->moveState.get());
  }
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

void E2_MeleeAttackState::LogicUpdate() {
  MeleeAttackState::LogicUpdate();
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E2_RangeAttackState::LogicUpdate() {
  RangeAttackState::LogicUpdate();
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E2_DodgeState::LogicUpdate() {
  DodgeState::LogicUpdate();
  if (isDodgeOver) BackToAlertOrSearch(*this);
}

void E2_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver)
    BackToAlertOrSearch(*this);
  else if (HP() == 0)
    To(enemy->deadState.get());
}
