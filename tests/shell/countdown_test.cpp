// The dungeon's countdown and what the way home takes: it holds during a scene change and a pause, warns in its
// last seconds, and a death or its end tells the player what the floor's findings were that are not kept.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/object/notices.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"
#include "shell/change_scene.h"
#include "shell/data_save_manager.h"
#include "shell/death_att.h"
#include "shell/did_del_att.h"
#include "shell/last_time.h"
#include "shell/run_losses.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

/// A floor's run-loop objects without the floor: records, the player's attributes, the change and the timer.
class CountdownTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The two stages a countdown moves between, empty.
    engine::SceneRegistry::Register("Loop", [](engine::Scene&) {});
    engine::SceneRegistry::Register("Home", [](engine::Scene&) {});
    Build();
  }
  // SetUp calls this once, and the last test calls it again for each case after resetting the
  // engine. The stages are registered in SetUp alone, so a rebuild counts on that registration
  // outliving the reset.
  void Build() {
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    player = core_test::SpawnTestEntity();
    player.stats->gameObject().SetTag("GameData");
    engine::GameObject* data = engine::CreateGameObject("data");
    data->SetTag("data");
    data->AddComponent<DeathAtt>();
    data->AddComponent<DidDelAtt>();
    data->AddComponent<DataSaveManager>();
    engine::GameObject* trigger = engine::CreateGameObject("change");
    trigger->SetTag("changeScene");
    change = trigger->AddComponent<ChangeScene>();
    engine::GameObject* area = engine::CreateGameObject("timer");
    label = area->AddComponent<engine::Text>();
    label->color = {1.0f, 0.9f, 0.6f, 1.0f};
    timer = area->AddComponent<LastTime>();
    timer->lastTime = label;
    // One frame passes before a test writes to any field, so whatever the components do in their
    // first frame is over by then.
    eng().RunFrame();
  }
  // Turns seconds into frames at sixty a second. The cast drops a fraction of a frame: 1.5 seconds
  // runs 90 frames.
  void RunSeconds(float seconds) { eng().RunFrames(static_cast<int>(seconds * 60.0f)); }
  float& Item(int index) { return player.Item(index).currentValue; }

  core_test::TestEntity player;
  ChangeScene* change = nullptr;
  LastTime* timer = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(CountdownTest, ASecondOffPerSecondOfPlayAndNoneDuringAChangeOrAPause) {
  const struct {
    const char* name;
    bool changing;
    float timeScale;
    float left;
  } cases[] = {
      {"in play", false, 1.0f, 297.0f}, {"a change fading", true, 1.0f, 300.0f}, {"paused", false, 0.0f, 300.0f}};
  // The shared change object keeps this null for the rest of the test.
  change->dataSave = nullptr;  // a fading change writes the save on every frame; the countdown needs none of it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    timer->lastTimeNum = 300.0f;
    // The deadline is set from the current game time because the clock runs on from one case to
    // the next. With the first tick a second away, 3.05 seconds is 183 frames: ticks near frames
    // 60, 120 and 180, then a few frames of slack, so 300 falls to 297.
    timer->nextTime = engine::Time::time() + 1.0f;
    change->isChange = c.changing;
    engine::Time::SetTimeScale(c.timeScale);
    RunSeconds(3.05f);
    EXPECT_EQ(timer->lastTimeNum, c.left);
    // The case before the fading one leaves 297 on the label, so expecting 300 here also proves
    // that the text is rewritten while the countdown is held.
    EXPECT_EQ(label->text(), fmt::format("\n{}秒", c.left));
    change->isChange = false;
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(CountdownTest, TheLastTenSecondsWarnOnceAndTheLabelTurnsRed) {
  timer->lastTimeNum = 12.0f;
  RunSeconds(1.0f);
  EXPECT_EQ(label->color, glm::vec4(1.0f, 0.9f, 0.6f, 1.0f)) << "calm above ten seconds";
  EXPECT_TRUE(engine::Notices::Get().posted().empty());
  RunSeconds(1.5f);
  // Twelve seconds less the two whole ones in 2.5 seconds of play gives ten, the edge of the
  // warning. If the count were still higher, the colour check below would mean nothing, so the
  // test stops here.
  ASSERT_LE(timer->lastTimeNum, 10.0f);
  // The calm colour has red only 0.1 above green, so a margin of 0.2 cannot pass by mistake on an
  // unchanged label.
  EXPECT_GT(label->color.r, label->color.g + 0.2f) << "red while it warns";
  RunSeconds(2.0f);
  // The whole list is compared after two more seconds inside the warning range, so a notice
  // repeated on each tick would fail.
  EXPECT_EQ(engine::Notices::Get().posted(),
            std::vector<std::string>{"只剩10秒！时间耗尽会回到家园，这一趟得到的东西不会保存。"});
}

TEST_F(CountdownTest, TheEndAndADeathSayWhatTheFloorGaveThatIsNotKept) {
  const struct {
    const char* name;
    bool dies;
    float gold, keys;
    const char* notice;
  } cases[] = {
      {"time runs out with findings", false, 35.0f, 1.0f, "时间耗尽，回到家园。这一趟得到的35金币、1把钥匙没有保存。"},
      {"time runs out with nothing found", false, 0.0f, 0.0f, "时间耗尽，回到家园。这一趟的进度没有保存。"},
      {"a death with gold found", true, 12.0f, 0.0f, "你倒下了，回到家园。这一趟得到的12金币没有保存。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    Build();
    // Findings are added after Build has run its frame, so they come on top of what the player
    // began with. The notice names the gain and leaves out what is zero: 12 gold and no key
    // mentions gold alone.
    Item(attr::kGold) += c.gold;
    Item(attr::kItemKey) += c.keys;
    if (c.dies)
      player.stats->Attribute(attr::kBase, attr::kHP).Decrease(1e6f);
    else
      timer->lastTimeNum = 0.0f;
    eng().RunFrames(3);
    const std::vector<std::string>& posted = engine::Notices::Get().posted();
    // Counting one exact text lets other notices stand beside it, yet fails if the same one is
    // posted on more than one of the three frames.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), c.notice), 1) << ::testing::PrintToString(posted);
  }
}

}  // namespace
