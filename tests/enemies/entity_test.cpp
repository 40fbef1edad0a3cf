// Sensing of the enemy entity: probe centres, the hurt-ally scan, sound, the attack clock, and the zero events.
#include <cmath>

#include "core/movement.h"
#include "enemies/enemy1.h"
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "enemy_fixture.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"

namespace {

class EntityTest : public EnemyTest {};

TEST_F(EntityTest, SoundVolumeFallsOffWithTheDigitsOfTheDistance) {
  // The divisor is 10 * (digits + 1): 7 gives 1 - 7/20 = 0.65, 15 gives 1 - 15/30 = 0.5 and 100
  // divides by 40. The result is not clamped, so 45 gives -0.5.
  struct Case {
    float distance, volume;
  } cases[] = {{0, 1.0f},
               {7, 0.65f},
               {15, 0.5f},
               {25, 1.0f - 25.0f / 30.0f},
               {45, 1.0f - 45.0f / 30.0f},
               {100, 1.0f - 100.0f / 40.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Entity::SoundVolume(c.distance), c.volume) << c.distance;
}

TEST_F(EntityTest, SoundIsOnWithinTheHearingRadiusOnly) {
  // Rounding up turns any distance above 6 and up to 7 into 7, so a small step by the enemy in its
  // first frame does not change the expected volume of 0.65.
  engine::GameObject* player = MakePlayer({6.2f, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  e->soundDistance = 10;
  eng().RunFrame();
  ASSERT_TRUE(e->audioSource);
  EXPECT_TRUE(e->audioSource->enabled());
  EXPECT_FLOAT_EQ(e->audioSource->volume(), 1.0f - 7.0f / 20.0f) << "the distance is rounded up";
  player->transform().SetPosition({10, 0, 0});
  eng().RunFrame();
  EXPECT_FALSE(e->audioSource->enabled());
}

TEST_F(EntityTest, FacingMirrorsTheMeleeAndHorizontalWallProbes) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Enemy4>({2, 1});  // the guard stands still
  // The test edits a copy and swaps it in, leaving the record that was loaded for this kind as it
  // was.
  auto data = std::make_shared<D_Entiry>(*e->entityData);
  // A rect is a corner followed by a size, so its centre is corner plus half the size: (0.5 + 0.5,
  // -0.5 + 0.5) = (1, 0).
  data->meleeAttackRect = {0.5f, -0.5f, 1, 1};        // centre (1, 0)
  data->wallCheckWallX = {0.25f, 0.25f, 0.5f, 0.5f};  // centre (0.5, 0.5)
  data->wallCheckWallY = {-0.5f, 0.5f, 1, 1};         // centre (0, 1)
  e->entityData = data;
  eng().RunFrame();
  // The probe centres are world positions. The enemy's own position is taken off so that the
  // checks compare plain offsets, and placing it at (2, 1) would expose a probe that ignored that
  // position.
  auto rel = [&](glm::vec2 p) { return p - e->Position(); };
  auto near = [](glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(rel(e->offset), {1, 0}));
  EXPECT_TRUE(near(rel(e->offsetWallX), {0.5f, 0.5f}));
  EXPECT_TRUE(near(rel(e->offsetWallY), {0, 1}));
  e->Movement()->Filp();
  // The probe centres are worked out during a frame, so a flip shows in them after the next one
  // has run.
  eng().RunFrame();
  EXPECT_TRUE(near(rel(e->offset), {-1, 0}));
  EXPECT_TRUE(near(rel(e->offsetWallX), {-0.5f, 0.5f}));
  EXPECT_TRUE(near(rel(e->offsetWallY), {0, 1})) << "the vertical probe ignores the horizontal facing";
  e->Movement()->FilpY();
  eng().RunFrame();
  EXPECT_TRUE(near(rel(e->offset), {-1, 0})) << "the vertical facing leaves the melee probe alone";
  EXPECT_TRUE(near(rel(e->offsetWallY), {0, -1}));
}

TEST_F(EntityTest, BuffIndexFollowsTheBuffKind) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  // The index selects an entry of BaseAttribute, 0 for HP and 1 for MP. Giving and draining kinds
  // of the same attribute share an index, and an enemy with no buff kind falls back to 0.
  const std::pair<BuffEnemyType, int> cases[] = {{BuffEnemyType::NobuffEnemy, 0},
                                                 {BuffEnemyType::MpEnemy, 1},
                                                 {BuffEnemyType::hpEnemy, 0},
                                                 {BuffEnemyType::deHpEnemy, 0},
                                                 {BuffEnemyType::deMpEnemy, 1}};
  for (auto [kind, index] : cases) {
    e->buffEnemyType = kind;
    EXPECT_EQ(e->WhatIsBaseStats(), index) << static_cast<int>(kind);
  }
}

// Three allies in a row on the healer's ally layer: the scan returns the first not-full one in query order.
TEST_F(EntityTest, HurtAllyScanReturnsTheFirstAllyBelowItsMaximum) {
  MakePlayer({20, 0});
  auto* healer = MakeEnemy<Enemy5>({0, 0}, EnemyType::BuffEnemy);
  auto* a = MakeEnemy<Enemy6>({1, 0});
  auto* b = MakeEnemy<Enemy6>({2, 0});
  auto* c = MakeEnemy<Enemy6>({1.5f, 1});
  auto data = std::make_shared<D_Entiry>(*healer->entityData);
  // For a healer the whatIsPlayer mask selects its allies, so it is pointed at the layer of the
  // enemies' hurt boxes.
  data->whatIsPlayer = engine::LayerBit(EnemyBody{}.hurtLayer);
  data->maxChekcPlayerRange = 3;
  data->longAttackRange = 6;
  healer->entityData = data;
  eng().RunFrame();
  EXPECT_EQ(healer->CheckEnemyCollider2DInMaxAction(), nullptr) << "everyone is at full health";
  EXPECT_EQ(healer->colMax.size(), 4u) << "the healer's own hurt box is on the ally layer too";
  // c is damaged first and is also nearer, about 1.8 units away against 2 for b. Expecting b
  // therefore rules out both the order of damage and the distance as the deciding factor.
  HP(*c) -= 1;
  HP(*b) -= 1;
  engine::Collider2D* found = healer->CheckEnemyCollider2DInMaxAction();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().GetComponentInParent<Entity>(), b) << "b was created before c";
  // MP allies: an MP kind compares MP, and everyone's MP is full.
  healer->buffEnemyType = BuffEnemyType::MpEnemy;
  EXPECT_EQ(healer->CheckEnemyCollider2DInMaxAction(), nullptr);
  (void)a;
}

TEST_F(EntityTest, OwnerOfFindsEachLiveEnemyFromItsPartsWhileOthersComeAndGo) {
  // Enough enemies for the roster to grow several times; removing every third one moves entries that probed
  // past it, and each survivor must still be found, from its root and from the objects under it.
  std::vector<Entity*> enemies;
  for (int i = 0; i < 150; ++i) enemies.push_back(MakeEnemy<Enemy6>({static_cast<float>(i % 15), i / 15.0f}));
  for (std::size_t i = 0; i < enemies.size(); i += 3) engine::Destroy(&enemies[i]->gameObject());
  eng().RunFrame();
  // These are added after 50 of the first 150 were removed, so the roster is tested with
  // insertions following removals as well.
  for (int i = 0; i < 40; ++i) enemies.push_back(MakeEnemy<Enemy6>({static_cast<float>(i), -3.0f}));
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // The pointers at the removed indices are stale and must not be followed. The i < 150 part
    // matters because later enemies also sit at multiples of 3, such as index 150, and those are
    // alive.
    if (i < 150 && i % 3 == 0) continue;
    engine::GameObject& root = enemies[i]->gameObject();
    ASSERT_EQ(Entity::OwnerOf(root), enemies[i]) << "enemy " << i;
    ASSERT_GT(root.transform().childCount(), 0u);
    EXPECT_EQ(Entity::OwnerOf(root.transform().GetChild(0)->gameObject()), enemies[i]) << "enemy " << i;
  }
  engine::GameObject* other = engine::CreateGameObject("crate");
  EXPECT_EQ(Entity::OwnerOf(*other), nullptr);
  // A dead enemy owns nothing any more, even before its object goes.
  engine::GameObject& last = enemies.back()->gameObject();
  engine::Destroy(&last);
  EXPECT_EQ(Entity::OwnerOf(last), nullptr);
}

TEST_F(EntityTest, HealerWithoutAHurtAllyKeepsItsLastTarget) {
  // The player stands closer to the healer than the ally does, so targeting by nearness would show
  // up as a wrong target.
  MakePlayer({0.5f, 0});
  auto* healer = MakeEnemy<Fed<Enemy5>>({0, 0}, EnemyType::BuffEnemy);
  auto* ally = MakeEnemy<Enemy6>({1, 0});
  eng().RunFrame();
  State* s = healer->stateMachine->currentState;
  s->LogicUpdate();
  EXPECT_FALSE(s->player) << "a healer never targets the player";
  EXPECT_FALSE(s->EnemyMaxHurted);
  healer->feed.maxHurt = ally->GetComponent<engine::Collider2D>();
  s->LogicUpdate();
  EXPECT_EQ(s->player.get(), &ally->gameObject());
  EXPECT_TRUE(s->EnemyMaxHurted);
  // The target and the hurt flag are separate: losing the hurt ally clears EnemyMaxHurted, while
  // player goes on pointing at the last ally.
  healer->feed.maxHurt = nullptr;
  s->LogicUpdate();
  EXPECT_EQ(s->player.get(), &ally->gameObject());
  EXPECT_FALSE(s->EnemyMaxHurted);
}

TEST_F(EntityTest, NoAttackBeforeTheDefaultAttackTime) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  EXPECT_EQ(e->attTime, 3.0f);
  eng().RunFrame();
  EXPECT_FALSE(e->EnemyCanAtt);
  // That makes 179 frames, about 2.98 seconds at 60 per second, just short of the 3 second attack
  // time. Three more bring it to about 3.03, which leaves room for rounding in the summed time.
  eng().RunFrames(178);
  EXPECT_LT(engine::Time::time(), 3.0f);
  EXPECT_FALSE(e->EnemyCanAtt);
  eng().RunFrames(3);
  EXPECT_TRUE(e->EnemyCanAtt);
}

TEST_F(EntityTest, ChangingToTheCurrentStateLeavesAndEntersItAgain) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  eng().RunFrames(3);
  State* move = e->stateMachine->currentState;
  ASSERT_EQ(move, e->moveState.get());
  const float entered = move->startTime;
  const int rangeTime = e->moveState->rangeTime;
  // The flag is a marker: if changing to the current state were skipped as a no-op, it would still
  // be true afterwards.
  e->moveState->isMoveIdleTimeOver = true;
  e->stateMachine->ChangeState(move);
  EXPECT_GT(move->startTime, entered);
  EXPECT_FALSE(e->moveState->isMoveIdleTimeOver) << "Enter ran again";
  EXPECT_TRUE(e->anim->GetBool("move"));
  (void)rangeTime;
}

// One hit that first empties HP and then breaks poise: dead, then stun, then back to dead on the stun's update.
TEST_F(EntityTest, HpZeroThenPoiseZeroEndsDeadAgain) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Enemy1>({0, 0});
  eng().RunFrame();
  // Decrease reacts to reaching zero within the call itself, so the state is already dead on the
  // next line without a frame in between.
  e->stats->BaseAttribute.at(0).Decrease(1e6f);
  EXPECT_EQ(e->stateMachine->currentState, e->deathState.get());
  // Time has to pass between the two deaths, or the later startTime could not be told from the
  // first.
  eng().RunFrames(5);
  const float firstDeath = e->deathState->startTime;
  e->stats->BuffAttribute.at(0).Decrease(1e6f);
  EXPECT_EQ(e->stateMachine->currentState, e->stunState.get());
  // HP is still zero, so the stun does not have to run out: its first update already hands over to
  // dead.
  e->stunState->LogicUpdate();
  EXPECT_EQ(e->stateMachine->currentState, e->deathState.get());
  EXPECT_GT(e->deathState->startTime, firstDeath) << "the disappear timer restarts";
  EXPECT_EQ(e->stats->BuffAttribute.at(0).CurrentValue(), e->stats->BuffAttribute.at(0).MaxValue)
      << "leaving the stun refilled poise";
}

TEST_F(EntityTest, PoiseBreakInterruptsAnAttackAndLeavingTheStunRefillsPoise) {
  MakePlayer({20, 0});
  auto* e = MakeEnemy<Fed<Enemy1>>({0, 0});
  eng().RunFrame();
  e->stateMachine->ChangeState(e->meleeAttackState.get());
  e->stats->BuffAttribute.at(0).Decrease(1e6f);
  ASSERT_EQ(e->stateMachine->currentState, e->stunState.get());
  EXPECT_EQ(e->stats->BuffAttribute.at(0).CurrentValue(), 0.0f);
  e->stunState->isStunIimeOver = true;
  e->feed.max = true;
  // The feed changed after the stun was entered, so the checks are run again by hand for the state
  // to pick up the new value before its update decides where to go.
  e->stunState->DoChecks();
  e->stunState->LogicUpdate();
  EXPECT_EQ(e->stateMachine->currentState, e->playerDetectedState.get());
  EXPECT_EQ(e->stats->BuffAttribute.at(0).CurrentValue(), e->stats->BuffAttribute.at(0).MaxValue);
}

}  // namespace
