/*
 * Runs the frame and physics work common to enemies and answers the sensing questions their states
 * ask. Update refreshes the core, the attack cooldown, the sound and the probe centres before it
 * hands control to the current state, whose wall and melee checks read those centres. Range checks
 * and ally scans keep their widest query under a set of stamps and reuse it until one of them
 * changes. Poise or HP reaching zero arrives as an event and switches the state machine to the
 * stun or dead state.
 */
#include "enemies/entity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/movement.h"
#include "core/scene_records.h"
#include "enemies/animation_to_state_mechine.h"
#include "enemies/enemy_roster.h"
#include "enemies/state.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/image.h"

Entity::Entity() = default;
// Uses Find rather than Get, so that destroying an enemy during teardown does not create a new
// roster just to be removed from it.
Entity::~Entity() {
  if (EnemyRoster* roster = EnemyRoster::Find()) roster->Remove(*this);
}

Entity* Entity::OwnerOf(const engine::GameObject& object) { return EnemyRoster::Get().OwnerOf(object); }

void Entity::OnDestroy() {
  UnsubscribeZeroHandlers();  // what SubscribeZeroHandlers added, whichever type called it
  EnemyRoster::Get().Remove(*this);
}

glm::vec2 Entity::Position() const { return glm::vec2(transform().position()); }

// Sets up what the enemy types build on: UseStates needs stats for its subscriptions, and the
// states take stateMachine and Core when they are constructed. A type has to run this before it
// makes its states.
void Entity::OnCreate() {
  EnemyRoster::Get().Add(*this);
  // The children may not count as active yet while the tree is being switched on.
  Core = GetComponentInChildren<::Core>(true);
  if (CanvasObj) CanvasObj->SetActive(false);
  player = engine::FindWithTag(tags::kPlayer);
  anim = GetComponent<engine::Animator>();
  stateMachine = std::make_unique<FiniteStateMachine>();
  atsm = GetComponent<AnimationToStateMechine>();
  // Stats already assigned are kept; otherwise they come from the core, and remain null if there
  // is none.
  if (!stats && Core) stats = Core->GetCoreComponent<BaseStats>();
  // The probes and range checks dereference entityData without a null test, so an enemy without a
  // record gets a default one.
  if (!entityData) entityData = std::make_shared<D_Entiry>();
}

// The order matters: EnemyCanAtt and the probe centres must be current before the state's
// LogicUpdate reads them. The bars come last, so they show what the state did to HP and MP in this
// frame.
void Entity::Update() {
  if (Core) Core->LogicUpdate();
  // attTime is a point in time, not a duration. If an attack sets it to 23, this is false at 22.9
  // and true from 23 on.
  EnemyCanAtt = attTime <= engine::Time::time();
  UpdateSound();
  UpdateProbeCentres();
  if (stateMachine && stateMachine->currentState) stateMachine->currentState->LogicUpdate();
  FillBars();
}

void Entity::OnPhysicsStep() {
  if (stateMachine && stateMachine->currentState) stateMachine->currentState->PhysicsUpdate();
}

float Entity::SoundVolume(float roundedDistance) {
  // The fall-off stretches with the number of digits of the distance: 10 per digit, plus 10.
  const int digits = static_cast<int>(std::to_string(static_cast<long long>(roundedDistance)).size());
  // A distance of 7 has one digit and gives 1 - 7/20 = 0.65; 12 has two and gives 1 - 12/30 = 0.6.
  // At 100 the result is 1 - 100/40 = -1.5, so the value is not clamped here.
  return 1.0f - roundedDistance / (10.0f * static_cast<float>(digits) + 10.0f);
}

void Entity::UpdateSound() {
  if (!audioSource) return;
  // Looks again whenever the reference is empty, since the player may appear after this enemy or
  // be replaced.
  if (!player) player = engine::FindWithTag(tags::kPlayer);
  if (!player) {
    audioSource->SetEnabled(false);
    return;
  }
  // Rounding up happens before the comparison. With soundDistance 10, a player 9.0 away is heard
  // at volume 0.55, while one 9.2 away counts as 10 and switches the source off.
  const float d = std::ceil(glm::length(transform().position() - player->transform().position()));
  if (d < soundDistance) {
    audioSource->SetEnabled(true);
    audioSource->SetVolume(SoundVolume(d));
  } else {
    audioSource->SetEnabled(false);
  }
}

// Mirrors the probe boxes to the side the enemy faces: the melee and X wall boxes flip
// horizontally, the Y wall box vertically. With the enemy at x = 5 and a box centre of 1.5, facing
// 1 puts the probe at 6.5 and facing -1 at 3.5. Without a Movement both directions count as 1.
void Entity::UpdateProbeCentres() {
  const glm::vec2 p = Position();
  ::Movement* move = Movement();
  const float f = move ? static_cast<float>(move->FaceingDirection) : 1.0f;
  const float g = move ? static_cast<float>(move->FaceingDirectionY) : 1.0f;
  const D_Entiry& d = *entityData;
  offset = {p.x + d.meleeAttackRect.center().x * f, p.y + d.meleeAttackRect.center().y};
  offsetWallX = {p.x + d.wallCheckWallX.center().x * f, p.y + d.wallCheckWallX.center().y};
  offsetWallY = {p.x + d.wallCheckWallY.center().x, p.y + d.wallCheckWallY.center().y * g};
}

void Entity::FillBars() {
  if (!stats) return;
  const auto& hp = stats->Attribute(attr::kBase, attr::kHP);
  const auto& mp = stats->Attribute(attr::kBase, attr::kMP);
  // A maximum of 0 shows an empty bar instead of dividing by zero; 30 of 120 fills a quarter.
  if (imageHp) imageHp->SetFillAmount(hp.MaxValue > 0 ? hp.CurrentValue() / hp.MaxValue : 0.0f);
  if (imageMp) imageMp->SetFillAmount(mp.MaxValue > 0 ? mp.CurrentValue() / mp.MaxValue : 0.0f);
}

bool Entity::CheckWallX() {
  return engine::Physics2D::OverlapBox(offsetWallX, entityData->wallCheckWallX.size(), 0, entityData->whatIsWall);
}

bool Entity::CheckWallY() {
  return engine::Physics2D::OverlapBox(offsetWallY, entityData->wallCheckWallY.size(), 0, entityData->whatIsWall);
}

bool Entity::SelfWithin(int mask, glm::vec2 here) {
  // The collider list is gathered once, inactive children included. Colliders added to the enemy
  // later are not noticed.
  if (!ownCollidersFound) {
    ownCollidersFound = true;
    for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true))
      ownColliders.emplace_back(c);
  }
  if (ownLayersRead != engine::GameObject::layerChangeCount()) {
    ownLayersRead = engine::GameObject::layerChangeCount();
    ownLayers.clear();
    // A vanished collider gets -1 rather than being left out, so that ownLayers keeps the same
    // indices as ownColliders.
    for (const auto& ref : ownColliders) ownLayers.push_back(ref ? ref->gameObject().layer() : -1);
  }
  for (std::size_t i = 0; i < ownColliders.size(); ++i)
    if (ownLayers[i] >= 0 && engine::MaskHasLayer(mask, ownLayers[i]))
      if (engine::Collider2D* c = ownColliders[i].get())
        if (c->isSimulated() && c->OverlapPoint(here)) return true;
  return false;
}

bool Entity::PlayerWithin(float radius) {
  const D_Entiry& d = *entityData;
  const glm::vec2 here = Position();
  // A collider of its own covering the centre lies in every circle around it, so no query is
  // needed whatever the radius.
  if (SelfWithin(d.whatIsPlayer, here)) return true;
  const float widestRadius = std::max({d.minChekcPlayerRange, d.maxChekcPlayerRange, d.longAttackRange});
  const float now = engine::Time::time();
  const bool fixed = engine::Time::inFixedStep();
  const std::uint64_t moves = engine::Transform::changeCount();
  // A change in time, step kind, any transform or the enemy's own position makes the kept answer
  // stale. Within one unchanged moment the three range checks share it.
  if (widest.time != now || widest.fixedStep != fixed || widest.transforms != moves || widest.at != here) {
    widest = {now, fixed, moves, here, engine::Physics2D::OverlapCircle(here, widestRadius, d.whatIsPlayer) != nullptr};
  }
  if (!widest.any) return false;  // nothing in the widest circle: nothing in a smaller one either
  // With ranges 3, 8 and 6 the kept query used 8, so a check for 8 is already answered, while 3
  // and 6 still need their own circle.
  if (radius == widestRadius) return true;
  return engine::Physics2D::OverlapCircle(here, radius, d.whatIsPlayer) != nullptr;
}

bool Entity::CheckPlayerInminRange() { return PlayerWithin(entityData->minChekcPlayerRange); }

bool Entity::CheckPlayerInMaxRange() { return PlayerWithin(entityData->maxChekcPlayerRange); }

bool Entity::CheckPlayerInLongAttackAction() { return PlayerWithin(entityData->longAttackRange); }

bool Entity::CheckPlayerMeleeAttackAction() {
  return engine::Physics2D::OverlapBox(offset, entityData->meleeAttackRect.size(), 0, entityData->whatIsPlayer);
}

// Fills `hits` with everything on the mask within `radius`, then returns the first hit whose enemy
// has the watched attribute off its maximum. `hits` is complete even when nullptr is returned, and
// State::LogicUpdate relies on that.
engine::Collider2D* Entity::ScanHurtAllies(float radius, std::vector<engine::Collider2D*>& hits) {
  const D_Entiry& d = *entityData;
  const glm::vec2 here = Position();
  const float widestRadius = std::max(d.maxChekcPlayerRange, d.longAttackRange);
  const std::uint64_t world = engine::Physics2D::settled();
  const std::uint64_t layers = engine::GameObject::layerChangeCount();
  const std::uint64_t destroys = engine::Engine::Get().destroyCount();
  const float now = engine::Time::time();
  const std::int64_t frame = engine::Time::frameCount();
  const bool fixed = engine::Time::inFixedStep();
  // The kept hits are raw pointers, so a destroyed object must force a new search just as movement
  // or a layer change does. Mask and radius are compared too, in case entityData changed.
  if (allies.time != now || allies.frame != frame || allies.fixedStep != fixed || allies.world != world ||
      allies.layers != layers || allies.destroys != destroys || allies.at != here || allies.mask != d.whatIsPlayer ||
      allies.radius != widestRadius) {
    allies = {now,          frame,
              fixed,        world,
              layers,       destroys,
              here,         d.whatIsPlayer,
              widestRadius, engine::Physics2D::OverlapCircleAll(here, widestRadius, d.whatIsPlayer)};
  }
  // A narrower radius filters the kept hits, and only one wider than the kept circle has to search
  // the world again.
  if (radius == widestRadius)
    hits = allies.hits;
  else if (radius < widestRadius)
    hits = engine::Physics2D::OverlapCircleAllAmong(here, radius, allies.hits);
  else
    hits = engine::Physics2D::OverlapCircleAll(here, radius, d.whatIsPlayer);
  // The index, 0 for HP or 1 for MP, is the same for all allies because it depends on this enemy's
  // buff type, not on theirs.
  const int n = WhatIsBaseStats();
  for (engine::Collider2D* c : hits) {
    // An ally's colliders may sit on child objects of the ally; anything that is no enemy is passed over.
    Entity* ally = OwnerOf(c->gameObject());
    if (!ally || !ally->stats) continue;
    const auto& att = ally->stats->BaseAttribute.at(static_cast<std::size_t>(n));
    if (att.CurrentValue() != att.MaxValue) return c;
  }
  return nullptr;
}

engine::Collider2D* Entity::CheckEnemyCollider2DInMaxAction() {
  return ScanHurtAllies(entityData->maxChekcPlayerRange, colMax);
}

engine::Collider2D* Entity::CheckEnemyCollider2DInLongAction() {
  return ScanHurtAllies(entityData->longAttackRange, colRange);
}

int Entity::WhatIsBaseStats() {
  return (buffEnemyType == BuffEnemyType::MpEnemy || buffEnemyType == BuffEnemyType::deMpEnemy) ? 1 : 0;
}

void Entity::DamageHop(float velocity) {
  if (::Movement* move = Movement()) move->SetVelocityX(velocity);
}

void Entity::ResetStunResistance() {
  if (!stats) return;
  auto& poise = stats->Attribute(attr::kBuff, attr::kPoise);
  poise.currentValue = poise.MaxValue;
}

::Movement* Entity::Movement() {
  // Looked up on first use and then kept; without a core the result is nullptr, which callers must
  // test for.
  if (!movement && Core) movement = Core->GetCoreComponent<::Movement>();
  return movement.get();
}

// Needs stats, so it has to follow OnCreate. The lambdas call the virtual handlers, so a type that
// overrides HandleDead or HandlePoiseZero gets its own version.
void Entity::SubscribeZeroHandlers() {
  if (!stats) {
    engine::log::Error("{0} has no BaseStats: it can neither be stunned nor die", gameObject().name());
    return;
  }
  poiseZero =
      stats->Attribute(attr::kBuff, attr::kPoise).OnCurrentValueZero.Subscribe(*this, [this] { HandlePoiseZero(); });
  hpZero = stats->Attribute(attr::kBase, attr::kHP).OnCurrentValueZero.Subscribe(*this, [this] { HandleDead(); });
}

void Entity::UseStates(State* first, State* stun, State* dead) {
  // The pointers are stored before subscribing, so a zero event finds its target state. They do
  // not own the states, which must outlive their use here.
  firstState = first;
  stunStateOnPoiseZero = stun;
  deadStateOnZeroHP = dead;
  SubscribeZeroHandlers();
}

void Entity::OnStart() {
  if (firstState) stateMachine->Initialize(firstState);
}
void Entity::HandlePoiseZero() {
  // Without a stun state, broken poise leaves the current state running.
  if (stunStateOnPoiseZero) stateMachine->ChangeState(stunStateOnPoiseZero);
}
void Entity::HandleDead() {
  if (deadStateOnZeroHP) stateMachine->ChangeState(deadStateOnZeroHP);
}

void Entity::UnsubscribeZeroHandlers() {
  poiseZero.Remove();
  hpZero.Remove();
}
