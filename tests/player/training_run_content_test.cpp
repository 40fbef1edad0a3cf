// A headless run of the training ground: the player holds the attack key next to a dummy for three seconds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/text.h"
#include "player/player.h"
#include "player/player_back_jump_state.h"
#include "player/player_idle_state.h"
#include "player/player_skill_state.h"
#include "support/engine_fixture.h"
#include "weapons/action_hit_box.h"
#include "weapons/weapon.h"

namespace {

// Plays the "training" scene frame by frame and checks what the player, a dummy and the attributes
// have done by the end. The tests load the scene, find the player by tag and step the engine,
// while weapon events or a sample taken after a frame fill local lists that are compared once the
// loop is over. Input is a scripted key in one test and operations sent to the player object in
// another; the third only lets time pass. Durations are counted in frames at 60 to the second, so
// another step length would shift the limits used here.
class TrainingRunTest : public testing_support::EngineTest {};

TEST_F(TrainingRunTest, HoldingAttackChainsTheComboOnADummy) {
  ASSERT_TRUE(eng().LoadSceneNow("training"));
  engine::GameObject* playerObject = engine::FindWithTag("Player");
  ASSERT_NE(playerObject, nullptr);
  Player* player = playerObject->GetComponent<Player>();

  // The dummy nearest to the right of the player's start, and the player just left of it.
  engine::GameObject* dummy = nullptr;
  // Keeps the smallest x above zero, so the world origin stands in for the player's start. Dummies
  // at -4, 6 and 3 would give the one at 3.
  for (engine::GameObject* go : eng().scene().AllObjects())
    if (go->name() == "TrainingDummy" && (!dummy || go->transform().position().x < dummy->transform().position().x) &&
        go->transform().position().x > 0)
      dummy = go;
  ASSERT_NE(dummy, nullptr);
  // Copied before any frame runs, so it remains the scene's own position while the dummy is pushed
  // around, and later distances are measured from it.
  const glm::vec3 post = dummy->transform().position();
  eng().RunFrame();
  playerObject->GetComponent<engine::Rigidbody2D>()->SetPosition({post.x - 1.2f, post.y});

  Weapon* sword = player->primaryWeapon.get();
  std::vector<int> counters;
  std::vector<std::int64_t> enterFrames, exitFrames;
  // Subscribed before the key script starts, so the first swing is recorded too. Enter and exit
  // frames are paired by index: exitFrames[i - 1] closes the swing that enterFrames[i - 1] opened.
  sword->OnEnter.Add([&] {
    counters.push_back(sword->CurrentAttackCounter());
    enterFrames.push_back(engine::Time::frameCount());
  });
  sword->OnExit.Add([&] { exitFrames.push_back(engine::Time::frameCount()); });
  int hits = 0;
  sword->GetComponent<ActionHitBox>()->OnDetectedCollider2D.Add([&](const auto&) { ++hits; });
  CoreStats& dummyHp =
      dummy->GetComponentInChildren<Core>()->GetCoreComponent<BaseStats>()->Attribute(attr::kBase, attr::kHP);
  float lost = 0;
  float last = dummyHp.CurrentValue();

  auto script = std::make_shared<engine::InputScript>();
  // The key goes down at once and up at 180, which is three seconds at 60 frames a second.
  script->At(0).KeyDown(SDLK_j).At(180).KeyUp(SDLK_j);
  engine::Input::service().Play(script);
  float farthest = 0;
  DamageReceiver* receiver = dummy->GetComponentInChildren<Core>()->GetCoreComponent<DamageReceiver>();
  std::vector<std::string> numbers;
  // The 330 frames leave 150 after the release, 2.5 seconds for the last swing to finish, the
  // player to come to rest and the dummy to return.
  for (int frame = 0; frame < 330; ++frame) {
    eng().RunFrame();
    // Only drops from one frame to the next are added up, so health gained in between does not
    // hide damage. Readings of 100, 85, 90, 75 give a loss of 30, although the net change is 25.
    // Two hits within one frame count as a single drop.
    if (dummyHp.CurrentValue() < last) {
      lost += last - dummyHp.CurrentValue();
      if (engine::GameObject* n = receiver->lastNumber())
        if (auto* label = n->GetComponentInChildren<engine::Text>()) numbers.push_back(label->text());
    }
    last = dummyHp.CurrentValue();
    // Starts at zero and grows only to the right, the side away from the player, so a dummy
    // walking left of its post does not count.
    farthest = std::max(farthest, dummy->transform().position().x - post.x);
  }

  // About 0.35 s per swing with the last one longer: eight or more swings in three seconds, in combo order.
  ASSERT_GE(counters.size(), 8u);
  // The counter wraps after three attacks: 0, 1, 2, 0, 1, 2 and so on.
  for (std::size_t i = 0; i < counters.size(); ++i) EXPECT_EQ(counters[i], static_cast<int>(i % 3)) << i;
  // Unbroken: the animation ends a swing late in a frame, the state returns to the ground the frame after, and
  // the held key starts the next swing on the frame after that.
  for (std::size_t i = 1; i < enterFrames.size(); ++i) EXPECT_LE(enterFrames[i] - exitFrames[i - 1], 2) << i;
  EXPECT_GE(hits, 4) << "the dummy is knocked out of reach now and then, but keeps coming back";
  EXPECT_GT(lost, 0.0f);
  EXPECT_GT(farthest, 0.3f) << "the hits knock the dummy back";
  EXPECT_EQ(player->stateMachine->currentState, static_cast<PlayerState*>(player->idleState.get()))
      << "released, the player stops";
  EXPECT_NEAR(dummy->transform().position().x, post.x, 0.6f) << "the dummy walks back to its post";
  // Must stop the test when nothing was collected, because the next check reads the first element.
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers[0], "-15") << "the player's attack of 15 (player_stats.json) against a dummy without defence";
}

}  // namespace

namespace {

class TrainingSkillRunTest : public testing_support::EngineTest {};

TEST_F(TrainingSkillRunTest, TheSkillAndTheBackJumpButtonsRunThroughAndCostMana) {
  // Created before the scene loads, so errors and warnings logged during loading also fail the
  // test.
  engine::LogCapture log;
  ASSERT_TRUE(eng().LoadSceneNow("training"));
  engine::GameObject* playerObject = engine::FindWithTag("Player");
  Player* player = playerObject->GetComponent<Player>();
  eng().RunFrame();
  CoreStats& mana = player->damageReceiver->baseStats->Attribute(attr::kBase, attr::kMP);
  const float full = mana.CurrentValue();
  const float cost = player->damageReceiver->baseStats->Attribute(attr::kBase, attr::kManaCost).CurrentValue();
  // Any mana gained during the two seconds would break the exact sum at the end.
  player->damageReceiver->baseStats->Attribute(attr::kBase, attr::kMPRegen)
      .ChangeCurrent(0.0f);  // no mana regeneration meanwhile

  std::vector<std::string> states;
  // Adds a name only when it differs from the last one, so 60 frames in two states shrink to two
  // entries. A state entered and left within one frame is not seen, and an unexpected one shows up
  // as "other".
  auto record = [&] {
    PlayerState* s = player->stateMachine->currentState;
    const std::string name = s == player->skillState.get()      ? "skill"
                             : s == player->jumpBackState.get() ? "backjump"
                             : s == player->idleState.get()     ? "idle"
                                                                : "other";
    if (states.empty() || states.back() != name) states.push_back(name);
  };
  // The on-screen buttons, bound by name as the scene binds them.
  playerObject->SendOperation("OnprimarySkillInputDown");
  // Not recorded, so the state at the end of this frame stays out of the list, which is expected
  // to open with "skill".
  eng().RunFrame();
  playerObject->SendOperation("OnprimarySkillInputUp");
  for (int i = 0; i < 60; ++i) eng().RunFrame(), record();
  playerObject->SendOperation("OnBackJumpDown");
  for (int i = 0; i < 60; ++i) eng().RunFrame(), record();

  EXPECT_EQ(states, (std::vector<std::string>{"skill", "idle", "backjump", "idle"}));
  // The skill and the back jump each take the same cost: from 100 mana at a cost of 20, 60 would
  // remain.
  EXPECT_FLOAT_EQ(mana.CurrentValue(), full - 2 * cost);
  EXPECT_TRUE(player->skillWeapon->isAttack);
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

TEST_F(TrainingRunTest, HealthRegeneratesOnceEveryThirtySecondsAsTheInventorySays) {
  ASSERT_TRUE(eng().LoadSceneNow("training"));
  engine::GameObject* playerObject = engine::FindWithTag("Player");
  ASSERT_NE(playerObject, nullptr);
  BaseStats& stats = *playerObject->GetComponent<Player>()->damageReceiver->baseStats;
  eng().RunFrames(60);  // past the tick of the first frame
  CoreStats& hp = stats.Attribute(attr::kBase, attr::kHP);
  const float regen = stats.Attribute(attr::kBase, attr::kHPRegen).CurrentValue();
  ASSERT_GT(regen, 0.0f);
  // Keeps the sum below the maximum, where a clamped rise would be smaller than the regeneration
  // value.
  ASSERT_LT(regen, 0.5f * hp.MaxValue) << "a tick from half health must not reach the top";
  std::vector<std::pair<int, float>> ticks;  // the second at which health rose, and by how much
  // Ends at second 95, after the ticks at 30, 60 and 90 and before one at 120 could appear.
  for (int frame = 60; frame < 95 * 60; ++frame) {
    // Reset before each frame, so every tick starts from the same height and health never fills up
    // over the run.
    hp.ChangeCurrent(0.5f * hp.MaxValue);
    const float before = hp.CurrentValue();
    eng().RunFrame();
    // Integer division turns frames 1800 to 1859 into second 30, so a tick may fall anywhere
    // within its second.
    if (hp.CurrentValue() > before) ticks.emplace_back(frame / 60, hp.CurrentValue() - before);
  }
  EXPECT_EQ(ticks, (std::vector<std::pair<int, float>>{{30, regen}, {60, regen}, {90, regen}}));
}

}  // namespace
