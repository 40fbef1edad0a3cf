// Every way back up after a death, played through the real scenes: the revive waits for the hub, and a player
// whose videos cannot load is told so and still has a way on that keeps the game.
#include <SDL_keycode.h>

#include <string>

#include "engine/object/notices.h"
#include "engine/platform/ad_service.h"
#include "engine/platform/stand_in_settings.h"
#include "engine/ui/text.h"
#include "run_fixture.h"

namespace {

class RevivePathsTest : public run_testing::RunTest {
 protected:
  void TearDown() override {
    engine::stand_ins::SetAdFailure(std::nullopt);
    RunTest::TearDown();
  }
  void DieOnAFloor() {
    ASSERT_TRUE(eng().LoadSceneNow("Loop"));
    eng().RunFrames(5);
    Stats().Attribute(attr::kBase, attr::kHP).Decrease(1e6f);
    eng().RunFrames(10);  // the death fade is running
    ASSERT_EQ(eng().activeSceneName(), "Loop");
  }
};

struct FadeKeyCase {
  const char* name;
  float freeRevives;
  SDL_Keycode key;
};

TEST_F(RevivePathsTest, ReviveKeysDuringTheDeathFadeSpendNothingAndTheHubStillOffersTheRevive) {
  const FadeKeyCase cases[] = {{"the free revive's key", 1.0f, SDLK_r}, {"the video's key", 0.0f, SDLK_v}};
  for (const FadeKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    DieOnAFloor();
    Death().aliveNum[0] = c.freeRevives;
    Tap(c.key);
    EXPECT_FALSE(Hud().AliveUI->activeSelf()) << "the prompt waits for the hub";
    ASSERT_TRUE(RunUntilScene("Home"));
    eng().RunFrames(2);
    EXPECT_FALSE(Death().isAlive);
    EXPECT_EQ(Death().aliveNum[0], c.freeRevives) << "nothing was spent in the fade";
    EXPECT_FALSE(engine::ads::AdOnScreen());
    ASSERT_TRUE(Hud().AliveUI->activeSelf());
    if (c.freeRevives != 0.0f) {
      Tap(SDLK_r);
      eng().RunFrames(2);
      EXPECT_TRUE(Death().isAlive);
      EXPECT_GT(Hp(), 0.0f);
    }
  }
}

TEST_F(RevivePathsTest, AVideoThatCannotLoadIsExplainedAndTheGoldReviveKeepsTheGame) {
  using engine::stand_ins::AdFailure;
  for (AdFailure failure : {AdFailure::Error, AdFailure::ErrorWithoutMessage, AdFailure::NoFill}) {
    SCOPED_TRACE(static_cast<int>(failure));
    engine::stand_ins::SetAdFailure(failure);
    DieOnAFloor();
    Death().aliveNum[0] = 0.0f;
    ASSERT_TRUE(RunUntilScene("Home"));
    Stats().Attribute(attr::kItem, attr::kGold).ChangeCurrentAndMax(41.0f);
    const float floor = Item(attr::kFloor);
    eng().RunFrames(2);
    EXPECT_FALSE(Hud().goldAliveButton->gameObject().activeSelf()) << "the video comes first";

    for (int frame = 0; frame < 1200 && !engine::Notices::Get().Current().empty(); ++frame)
      eng().RunFrame();  // the notices of the death (and of the last round) are over
    ASSERT_EQ(engine::Notices::Get().Current(), "");
    Tap(SDLK_v);
    eng().RunFrames(90);  // start-up, the load and its failure, the show that has nothing to show
    EXPECT_FALSE(engine::ads::AdOnScreen());
    EXPECT_FALSE(Death().isAlive);
    EXPECT_NE(engine::Notices::Get().Current().find("视频没能加载"), std::string::npos);
    EXPECT_EQ(Hud().liveText->text(), "视频加载失败，可重试或用金币复活");
    ASSERT_TRUE(Hud().GGAliveButton->gameObject().activeSelf()) << "another try stays on offer";
    ASSERT_TRUE(Hud().goldAliveButton->gameObject().activeSelf());
    EXPECT_EQ(Hud().goldAliveLabel->text(), "花费20金币复活");

    Tap(SDLK_r);  // the revive key presses the paid revive now
    eng().RunFrames(2);
    EXPECT_TRUE(Death().isAlive);
    EXPECT_FALSE(Hud().AliveUI->activeSelf());
    EXPECT_TRUE(Hud().isMenu);
    EXPECT_EQ(Item(attr::kGold), 21.0f);
    EXPECT_EQ(Item(attr::kFloor), floor) << "the game goes on where it was";
    EXPECT_EQ(Death().aliveNum[0], 0.0f);
    EXPECT_TRUE(SaveExists("playerDeathData.json"));
  }
}

}  // namespace
