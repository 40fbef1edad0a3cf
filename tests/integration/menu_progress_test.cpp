// The pause menu's ways out played through the real scenes and files: a new game wipes the progress whether or
// not a scene change is fading, and continuing goes back to what the save holds.
#include <string>

#include "run_fixture.h"
#include "shell/confirm_dialog.h"
#include "shell/data_save_manager.h"

namespace {

class MenuProgressTest : public run_testing::RunTest {
 protected:
  /// Progress the player has made: a floor value and gold.
  static void Progress(float floor, float gold) {
    Stats().Attribute(attr::kItem, attr::kFloor).currentValue = floor;
    Stats().Attribute(attr::kItem, attr::kGold).ChangeCurrent(gold);
  }
  static engine::Ref<engine::GameObject> Dialog() { return &Hud().confirmDialog->gameObject(); }
};

struct WipeCase {
  const char* name;
  const char* scene;
  bool fading;
};

TEST_F(MenuProgressTest, NewGameFromTheMenuStartsAtTheFirstFloorWithNoGoldWithOrWithoutAFade) {
  const WipeCase cases[] = {
      {"in the hub", "Home", false},
      {"on the hub's way down", "Home", true},
      {"in the dungeon", "Loop", false},
      {"on the dungeon's exit", "Loop", true},
  };
  for (const WipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(eng().LoadSceneNow(c.scene));
    eng().RunFrames(5);
    Progress(4.0f, 55.0f);
    Change().dataSave->SavePlayerData();
    if (c.fading) StepOnTheChange();

    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(Hud().MenuImage->activeSelf());
    Press(Hud().MenuImage, "NewGame");
    Press(Dialog(), "Confirm");
    eng().RunFrame();
    ASSERT_TRUE(RunUntilScene("Home"));
    EXPECT_EQ(Item(attr::kFloor), 1.0f) << "a new game's floor value (player_stats.json)";
    EXPECT_EQ(Item(attr::kGold), 0.0f);
    EXPECT_FALSE(SaveExists("playerData.json")) << "nothing wrote the wiped save back";
  }
}

TEST_F(MenuProgressTest, ContinuingAsksFirstThenGoesBackToTheSaveInTheHub) {
  ASSERT_TRUE(eng().LoadSceneNow("Loop"));
  eng().RunFrames(5);
  Progress(2.0f, 10.0f);
  Change().dataSave->SavePlayerData();  // what entering this floor saved
  Progress(2.0f, 80.0f);                // found on the floor since

  Tap(SDLK_ESCAPE);
  Press(Hud().MenuImage, "ContinueGame");
  EXPECT_FALSE(Hud().MenuImage->activeSelf()) << "the question takes the menu's place";
  ASSERT_TRUE(Dialog()->activeSelf());
  eng().RunFrames(30);
  EXPECT_EQ(eng().activeSceneName(), "Loop") << "nothing happens before the answer";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  Press(Dialog(), "Confirm");
  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(Item(attr::kFloor), 2.0f);
  EXPECT_EQ(Item(attr::kGold), 10.0f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Hud().MenuImage->activeSelf());
}

TEST_F(MenuProgressTest, NoToTheQuestionOrTheMenuKeyLosesNothing) {
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(5);
  Progress(3.0f, 30.0f);

  // Keys alone: the menu, down to 新游戏, press it; the first focus in the question is 取消.
  Tap(SDLK_ESCAPE);
  Tap(SDLK_DOWN);
  Tap(SDLK_DOWN);
  Tap(SDLK_RETURN);
  ASSERT_TRUE(Dialog()->activeSelf());
  Tap(SDLK_RETURN);
  Tap(SDLK_RETURN);
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_TRUE(Hud().MenuImage->activeSelf()) << "取消 gives the menu back";

  Press(Hud().MenuImage, "ContinueGame");
  Tap(SDLK_ESCAPE);  // the menu key closes the question with the menu, and the game runs on
  EXPECT_FALSE(Dialog()->activeSelf());
  EXPECT_FALSE(Hud().MenuImage->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  eng().RunFrames(5);
  EXPECT_FALSE(eng().hasPendingSceneLoad());
  EXPECT_EQ(Item(attr::kFloor), 3.0f);
  EXPECT_EQ(Item(attr::kGold), 30.0f);
  EXPECT_FALSE(SaveExists("playerData.json"));
}

}  // namespace
