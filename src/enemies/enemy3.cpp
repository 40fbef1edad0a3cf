/*
 * Builds the states of a two-spell caster and holds the rules for moving between them. Patrol may
 * cast at once, while the alert state makes the far spell wait. Both spells end in alert or
 * search, depending on longAttack. Records and attack positions must be in place before OnCreate,
 * which passes them to the states.
 */
#include "enemies/enemy3.h"

void Enemy3::LoadData(std::string_view kind) {
  // There is no dodge record here, and the RangeAttackState record goes into rangeWankStateData.
  LoadRecords(kind, entityData, moveStateData, idleStateData, playerDetectedStateData, meleeAttackStateData,
              lookForPlayerStateData, stunStateStateData, deadStateData, rangeWankStateData);
}

void Enemy3::AssignAttackPositions(engine::Transform* melee, engine::Transform* ranged) {
  meleeAttackPosition = melee;
  rangedAttackPosition = ranged;
}

void Enemy3::OnCreate() {
  Entity::OnCreate();
  moveState = MakeState<E3_MoveState>(this, "move", moveStateData);
  idleState = MakeState<E3_IdleState>(this, "idle", idleStateData);
  playerDetectedState = MakeState<E3_PlayerDetectedState>(this, "playerDetected", playerDetectedStateData);
  meleeAttackState = MakeState<E3_MeleeAttackState>(this, "meleeWank", meleeAttackStateData, meleeAttackPosition);
  lookForPlayerState = MakeState<E3_LookForPlayerState>(this, "lookForPlayer", lookForPlayerStateData);
  stunState = MakeState<E3_StunState>(this, "stun", stunStateStateData);
  deadState = MakeState<E3_DeadState>(this, "dead", deadStateData);
  rangeWankState = MakeState<E3_RangeWankState>(this, "rangeWank", rangeWankStateData, rangedAttackPosition);
  UseStates(moveState.get(), stunState.get(), deadState.get());
}

void E3_MoveState::LogicUpdate() {
  MoveState::LogicUpdate();
  // The time-out comes first, so a patrol that has run its time goes idle even with the player in
  // reach.
  if (now() > startTime + static_cast<float>(rangeTime)) {
    enemy->idleState->flipAfterIdle = true;
    To(enemy->idleState.get());
  } else if (meleeAttack) {
    if (canAtt()) To(enemy->meleeAttackState.get());
  } else if (longAttack && MP() > 0 && canAtt()) {
    // Cast straight from patrol, without the wait that the alert state asks for.
    To(enemy->rangeWankState.get());
  }
}

void E3_IdleState::LogicUpdate() {
  IdleState::LogicUpdate();
  // Seeing the player beats the idle timer, so a pause can be cut short.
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
  // The far spell needs the player outside melee reach, mana, a ready attack and enough time in
  // this state: with startTime 20 and rangeTime 3 it can start from 23 on. While that wait runs
  // and longAttack holds, the enemy stays alert, unless it is out of mana and the player is not
  // very close, which sends it back to patrol.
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
  // The animation must finish first, so losing sight of the player midway does not cut the spell
  // short here.
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E3_RangeWankState::LogicUpdate() {
  RangeAttackState::LogicUpdate();
  if (isAnimationFinished) BackToAlertOrSearch(*this);
}

void E3_StunState::LogicUpdate() {
  StunState::LogicUpdate();
  if (isStunIimeOver) {
    // Waking uses maxChekcPlayer, whereas the spells use longAttack, so the two can choose
    // differently for the same player position.
    if (maxChekcPlayer)
      To(enemy->playerDetectedState.get());
    else
      To(enemy->lookForPlayerState.get());
  } else if (HP() == 0) {
    To(enemy->deadState.get());
  }
}
