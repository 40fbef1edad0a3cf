/*
 * Builds the caster's states and picks the next one on every logic update. LoadData and
 * AssignAttackPositions fill the fields that OnCreate hands to the states, so both belong before
 * it. Each update runs the shared behaviour first, then tests its flags in order of priority.
 * Patrol can attack directly, idle and search go through the alert state, and attacks, dodge and
 * stun fall back to alert or search.
 */
#include "enemies/enemy2.h"

void Enemy2::LoadData(std::string_view kind) {
  LoadRecords(kind, entityData, moveStateData, idleStateData, playerDetectedStateData, meleeAttackStateData,
              lookForPlayerStateData, stunStateStateData, deadStateData, dodgeStateData, rangeAttackStateData);
}

void Enemy2::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  meleeAttackPosition = melee;
  rangedAttackPosition = ranged;
}

void Enemy2::OnCreate() {
  Entity::OnCreate();
  moveState = MakeState<E2_MoveState>(this, "move", moveStateData);
  idleState = MakeState<E2_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E2_PlayerDetectedState>(this, "playerDetected", playerDetectedStateData);
  meleeAttackState = MakeState<E2_MeleeAttackState>(this, "meleeAttack", meleeAttackStateData, meleeAttackPosition);
  lookForPlayerState = MakeState<E2_LookForPlayerState>(this, "lookForPlayer", lookForPlayerStateData);
  stunState = MakeState<E2_StunState>(this, "stun", stunStateStateData);
  deadState = MakeState<E2_DeadState>(this, "dead", deadStateData);
  dodgeState = MakeState<E2_DodgeState>(this, "dodge", dodgeStateData);
  rangeAttackState = MakeState<E2_RangeAttackState>(this, "rangedAttack", rangeAttackStateData, rangedAttackPosition);
  // The base gets plain pointers while the unique_ptr fields keep ownership, so these states must
  // not be replaced while the enemy runs.
  UseStates(moveState.get(), stunState.get(), deadState.get());
}

void E2_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  // The time-out beats any attack and is strict: with startTime 10 and rangeTime 3, patrol still
  // runs at 13 and ends on the first update after it.
  if (now() > startTime + static_cast<float>(rangeTime)) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (meleeAttack) {
    // Until the strike is ready the patrol goes on; the ranged branch is not tried, even with mana
    // left.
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
  // Dodging comes before striking. With a cooldown of 2 and a dodge begun at 10, an update at 11.9
  // may strike and one at 12 dodges. If neither is ready, the enemy stays alert.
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
    // Patrol can still strike without mana, but its ranged branch also needs MP above 0.
    To(enemy->moveState.get());
  }
}

namespace {
// The unnamed namespace keeps this helper local, so the one of the same name in enemy3.cpp does
// not clash with it.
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
  // The end of the stun is tested first; HP is looked at only while the stun lasts.
  if (isStunIimeOver)
    BackToAlertOrSearch(*this);
  else if (HP() == 0)
    To(enemy->deadState.get());
}
