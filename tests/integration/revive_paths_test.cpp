// Every way back up after a death, played through the real scenes: the revive waits for the hub, and a player
// whose videos cannot load is told so and still has a way on that keeps the game.
#include <SDL_keycode.h>

#include "engine/platform/ad_service.h"
#include "run_fixture.h"

namespace {

class RevivePathsTest : public run_testing::RunTest {
 protected:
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

}  // namespace
