// The animator shows its frames through the SpriteRenderer, whose listeners hear of every change.
#include "anim/anim_fixture.h"

namespace anim_test {
namespace {

// f1 fills two neighbouring frames, so passing from one to the other changes the frame but not the
// sprite. One pass of walk takes 0.4 s: f0 until 0.1, f1 until 0.3, f2 until 0.4.
constexpr const char* kWalk = R"({
  "clips": {"walk": {"loop": true, "frameTime": 0.1, "frames": ["f0", "f1", "f1", "f2"]},
            "pose": {"loop": false, "frames": ["f2"]}},
  "controllers": {"walker": {"parameters": {"pose": "bool"},
                             "states": [{"name": "walk", "clip": "walk",
                                         "transitions": [{"to": "pose", "when": ["pose"]}]},
                                        {"name": "pose", "clip": "pose"}]}}
})";

TEST_F(AnimTest, EverySpriteChangeReachesTheListenersOnce) {
  Load(kWalk);
  Use("walker");
  // Declared before the subscription, so it outlives the callback that writes to it. Subscribing
  // before the first Advance lets the opening f0 count as a change.
  std::vector<std::string> seen;
  engine::SpriteChangedSubscription sub(*renderer,
                                        [&](engine::SpriteRenderer& r) { seen.push_back(r.sprite()->name); });
  for (int i = 0; i < 10; ++i) anim->Advance(0.05f);  // 0.5 s: f0 f1 (f1 held over two frames) f2 f0
  EXPECT_EQ(seen, (std::vector<std::string>{"f0", "f1", "f2", "f0"}));
}

TEST_F(AnimTest, AFrameStepThatSkipsFramesChangesTheSpriteOnce) {
  Load(kWalk);
  Use("walker");
  // Puts f0 on the renderer before anyone listens, which keeps that first change out of the count.
  anim->Advance(0.01f);
  int changes = 0;
  engine::SpriteChangedSubscription sub(*renderer, [&](engine::SpriteRenderer&) { ++changes; });
  // 0.01 + 0.35 = 0.36 s lies in the fourth frame; f1 is passed over without being shown.
  anim->Advance(0.35f);  // from f0 straight to f2
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(renderer->sprite()->name, "f2");
}

TEST_F(AnimTest, AStateChangeShowsTheNewClipsFirstFrame) {
  Load(kWalk);
  Use("walker");
  anim->Advance(0.01f);
  std::vector<std::string> seen;
  engine::SpriteChangedSubscription sub(*renderer,
                                        [&](engine::SpriteRenderer& r) { seen.push_back(r.sprite()->name); });
  anim->SetBool("pose", true);
  // Takes the transition and shows pose's f2 in the same step, with no further walk frame in
  // between.
  anim->Advance(0.01f);
  EXPECT_EQ(seen, (std::vector<std::string>{"f2"}));
}

TEST_F(AnimTest, AMissingSpriteIsReportedOnceAndKeepsTheLastPicture) {
  Load(R"({"clips": {"gap": {"loop": true, "frameTime": 0.1, "frames": ["f0", "not_drawn_yet"]}},
           "controllers": {"gap": {"states": [{"name": "gap", "clip": "gap"}]}}})");
  Use("gap");
  engine::LogCapture log;
  // The loop is 0.2 s long, so the missing frame comes up on several passes while the warning is
  // still counted once.
  for (int i = 0; i < 7; ++i) anim->Advance(0.1f);  // ends on the missing frame
  EXPECT_EQ(renderer->sprite()->name, "f0");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "Clip 'gap' shows sprite 'not_drawn_yet', which is not in the sprite library"),
            1);
}

}  // namespace
}  // namespace anim_test
