// The notice queue: one at a time, each once, on real time, across scene loads.
#include <gtest/gtest.h>

#include "engine/object/notices.h"
#include "support/engine_fixture.h"

using engine::Notices;
using testing_support::EngineTest;

namespace {

// Turns seconds into frames at 60 a second, with two spare so that a count made with it ends past
// the time: 1.5 s gives 90 + 2 = 92.
int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f) + 2; }

TEST_F(EngineTest, NoticesShowOneAtATimeInOrder) {
  Notices& notices = Notices::Get();
  EXPECT_EQ(notices.Current(), "");
  notices.Post("first");
  notices.Post("second");
  EXPECT_EQ(notices.Current(), "first");
  // This stops about two frames short of the full time and the next four go about two past it, so
  // the switch to the second notice is pinned to a narrow window.
  eng().RunFrames(FramesFor(Notices::kShowSeconds) - 4);
  EXPECT_EQ(notices.Current(), "first") << "still inside its time on screen";
  eng().RunFrames(4);
  EXPECT_EQ(notices.Current(), "second");
  eng().RunFrames(FramesFor(Notices::kShowSeconds));
  EXPECT_EQ(notices.Current(), "") << "each notice shows once";
  EXPECT_EQ(notices.posted(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(EngineTest, NoticePostedEveryFrameShowsOnce) {
  Notices& notices = Notices::Get();
  notices.Post("other");
  for (int frame = 0; frame < 30; ++frame) {
    // The same text comes in 30 times while "other" is still ahead of it, yet it may enter the
    // queue once, and an empty text not at all.
    notices.Post("lost");  // a fade posting on each of its frames
    notices.Post("");
    eng().RunFrame();
  }
  EXPECT_EQ(notices.posted(), (std::vector<std::string>{"other", "lost"}));
}

TEST_F(EngineTest, NoticesRunOnRealTimeAndOutliveASceneLoad) {
  engine::SceneRegistry::Register("notice-a", [](engine::Scene&) {});
  engine::SceneRegistry::Register("notice-b", [](engine::Scene&) {});
  ASSERT_TRUE(eng().LoadSceneNow("notice-a"));
  Notices::Get().Post("kept aside");
  eng().LoadScene("notice-b");
  // Scaled time stands still from here, so the notice can run out below only if its time is
  // counted in unscaled seconds.
  engine::Time::SetTimeScale(0.0f);  // the pause menu does not hold a notice on screen
  eng().RunFrame();
  EXPECT_EQ(eng().activeSceneName(), "notice-b");
  EXPECT_EQ(Notices::Get().Current(), "kept aside");
  eng().RunFrames(FramesFor(Notices::kShowSeconds));
  EXPECT_EQ(Notices::Get().Current(), "");
}

}  // namespace
