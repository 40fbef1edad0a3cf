// The pause menu's ways out played through the real scenes and files: a new game wipes the progress whether or
// not a scene change is fading, and continuing goes back to what the save holds.
#include <string>

#include "run_fixture.h"
#include "shell/data_save_manager.h"

namespace {

class MenuProgressTest : public run_testing::RunTest {
 protected:
  /// Progress the player has made: a floor value and gold.
  static void Progress(float floor, float gold) {
    Stats().Attribute(attr::kItem, attr::kFloor).currentValue = floor;
    Stats().Attribute(attr::kItem, attr::kGold).ChangeCurrent(gold);
  }
};

struct WipeCase {
  const char* name;
  const char* scene;
  bool fading;
};

TEST_F(MenuProgressTest, NewGameFromTheMenuStartsAtFloorZeroWithNoGoldWithOrWithoutAFade) {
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
    eng().RunFrame();
    ASSERT_TRUE(RunUntilScene("Home"));
    EXPECT_EQ(Item(attr::kFloor), 0.0f);
    EXPECT_EQ(Item(attr::kGold), 0.0f);
    EXPECT_FALSE(SaveExists("playerData.json")) << "nothing wrote the wiped save back";
  }
}

}  // namespace
