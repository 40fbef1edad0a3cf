/*
 * Gathers what an enemy's behaviour states base their decisions on. Enter and each physics step
 * refresh the player range flags, while LogicUpdate refreshes the target, the nearby allies and
 * the walls each frame. Buff enemies target a hurt ally and other types target the player. Both
 * paths fill the same fields, so subclasses read them without repeating the queries.
 */
#include "enemies/state.h"

#include "core/collision_senses.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "enemies/enemy_roster.h"
#include "enemies/entity.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

// Copies the entity's core pointer now, so a state must be constructed after Entity::OnCreate has
// found the core; otherwise the component getters below return nullptr.
State::State(Entity* entity_, FiniteStateMachine* stateMachine_, std::string animBoolName_)
    : stateMachine(stateMachine_), entity(entity_), core(entity_->Core.get()), animBoolName(std::move(animBoolName_)) {}

void State::Enter() {
  startTime = engine::Time::time();
  statsAttNum = entity->WhatIsBaseStats();
  if (entity->anim) entity->anim->SetBool(animBoolName, true);
  // A LogicUpdate may come before the next physics step, so the flags are refreshed here rather
  // than left over from an earlier visit to this state.
  DoChecks();
}

void State::Exit() {
  if (entity->anim) entity->anim->SetBool(animBoolName, false);
}

void State::LogicUpdate() {
  const D_Entiry& data = *entity->entityData;
  const glm::vec2 here = entity->Position();
  if (entity->enemyType == EnemyType::BuffEnemy) {
    // Both scans must run before colRange and colMax are read below, since they fill those lists.
    EnemyMaxCollider = entity->CheckEnemyCollider2DInMaxAction();
    EnemyLongCollider = entity->CheckEnemyCollider2DInLongAction();
    // The scans keep what they searched; where a question is the same query, its answer is taken from them.
    detectedObject = entity->colRange.empty() ? nullptr : entity->colRange.front();
    detectedPending = false;
    // With equal masks the buff search would use the same centre, radius and layers as the scan
    // behind colMax, so that list is copied.
    if (data.whatIsEnemy == data.whatIsPlayer)
      buffDetectedObject = entity->colMax;
    else
      SenseBuffTargets(here, data);
    // When no ally is hurt, `player` keeps its earlier target; EnemyMaxHurted tells whether it
    // belongs to this frame.
    if (EnemyMaxCollider) {
      player = &EnemyMaxCollider->gameObject();
      EnemyMaxHurted = true;
    } else {
      EnemyMaxHurted = false;
    }
    EnemyRangeHurted = static_cast<bool>(EnemyLongCollider);
  } else {
    SenseBuffTargets(here, data);
    // Only the position is noted here; DetectedObject runs the query if asked.
    detectedPending = true;
    detectedFrom = here;
    player = EnemyRoster::Get().Player();
  }
  wallCheckX = entity->CheckWallX();
  wallCheckY = entity->CheckWallY();
}

// Queries at most once per LogicUpdate. Clearing the pending flag keeps an empty result as well,
// so a second call does not search again.
engine::Collider2D* State::DetectedObject() {
  if (detectedPending) {
    const D_Entiry& data = *entity->entityData;
    detectedObject = engine::Physics2D::OverlapCircle(detectedFrom, data.longAttackRange, data.whatIsPlayer);
    detectedPending = false;
  }
  return detectedObject.get();
}

void State::SenseBuffTargets(glm::vec2 here, const D_Entiry& data) {
  // Most kinds buff nobody: an empty mask finds nothing, so the query is skipped.
  if (data.whatIsEnemy != 0)
    buffDetectedObject = engine::Physics2D::OverlapCircleAll(here, data.maxChekcPlayerRange, data.whatIsEnemy);
  else
    buffDetectedObject.clear();
}

void State::PhysicsUpdate() { DoChecks(); }

void State::DoChecks() {
  minChekcPlayer = entity->CheckPlayerInminRange();
  maxChekcPlayer = entity->CheckPlayerInMaxRange();
  // The melee box is centred on the offset set by the last Entity::Update, whereas the range
  // circles use the current position.
  meleeAttack = entity->CheckPlayerMeleeAttackAction();
  longAttack = entity->CheckPlayerInLongAttackAction();
}

void State::Stop() {
  if (::Movement* move = Movement()) move->SetVelocity(glm::vec2(0.0f));
}

// Flips only when the facing disagrees with the target's side: target at 4, enemy at 6 and facing
// 1 means a flip. A target at the same x counts as being on the right.
void State::FaceTarget() {
  ::Movement* move = Movement();
  if (!player || !move) return;
  const float targetX = player->transform().position().x;
  const float selfX = entity->transform().position().x;
  if (targetX < selfX && move->FaceingDirection == 1)
    move->Filp();
  else if (targetX >= selfX && move->FaceingDirection == -1)
    move->Filp();
}

::Movement* State::Movement() {
  // Looks the component up on first use and keeps it; the other two getters work alike.
  if (!movement && core) movement = core->GetCoreComponent<::Movement>();
  return movement.get();
}

::DamageReceiver* State::DamageReceiver() {
  if (!damageReceiver && core) damageReceiver = core->GetCoreComponent<::DamageReceiver>();
  return damageReceiver.get();
}

::CollisionSenses* State::CollisionSenses() {
  if (!collisionSenses && core) collisionSenses = core->GetCoreComponent<::CollisionSenses>();
  return collisionSenses.get();
}
