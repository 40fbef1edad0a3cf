// Animation events: each one fires once per pass, in time order, whatever the frame steps look like.
#include <cmath>

#include "anim/anim_fixture.h"

namespace anim_test {
namespace {

// Frames of 0.1 s; events at both ends, between frames and on a frame boundary.
constexpr const char* kClips = R"({
  "clips": {
    "swing": {"frameTime": 0.1, "loop": false, "frames": ["f0", "f1", "f2", "f3"],
              "events": [{"time": 0.0, "op": "A"}, {"time": 0.15, "op": "B"}, {"frame": 2, "op": "C"},
                         {"time": 0.25, "op": "D"}, {"time": 0.4, "op": "Finish"}]},
    "spin": {"frameTime": 0.1, "loop": true, "frames": ["f0", "f1", "f2", "f3"],
             "events": [{"time": 0.0, "op": "A"}, {"time": 0.15, "op": "B"}, {"time": 0.4, "op": "Finish"}]}
  },
  "controllers": {
    "swing": {"states": [{"name": "swing", "clip": "swing"}]},
    "spin": {"states": [{"name": "spin", "clip": "spin"}]}
  }
})";

// One way of cutting a stretch of time into steps: `dts` goes to Advance in order. `label` becomes
// part of the test's name, so labels must stay distinct once their spaces have turned into
// underscores.
struct Steps {
  const char* label;
  std::vector<float> dts;
};

// Runs both tests below for each Steps value, so every list of steps meets a clip that ends and a
// clip that wraps.
class EventSteps : public AnimTest, public ::testing::WithParamInterface<Steps> {};

// The clip lasts 0.4 s and the step lists add up to 1 s, so its end is passed each time. C is
// placed by frame: frame 2 starts at 2 * 0.1 = 0.2 s, between B at 0.15 and D at 0.25. Finish sits
// exactly on the clip's end and must still fire.
TEST_P(EventSteps, NonLoopingClipFiresEveryEventOnceInOrder) {
  Load(kClips);
  Use("swing");
  for (float dt : GetParam().dts) anim->Advance(dt);
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A", "B", "C", "D", "Finish"}));
  // Holding the last frame fires nothing more.
  anim->Advance(0.5f);
  anim->Advance(0.5f);
  EXPECT_EQ(events->got.size(), 5u);
  EXPECT_TRUE(anim->currentClipFinished());
}

TEST_P(EventSteps, LoopingClipFiresEachEventOncePerPass) {
  Load(kClips);
  Use("spin");
  // Summed from the same floats the animator receives, so the expectation follows the time really
  // played and not a nominal 1 s.
  float total = 0;
  for (float dt : GetParam().dts) {
    anim->Advance(dt);
    total += dt;
  }
  // Passes of 0.4 s: A at 0, 0.4, 0.8, ...; B at 0.15, 0.55, ...; Finish at 0.4, 0.8, ... (before the next A).
  std::vector<std::string> expected;
  // For a total of 1 s the passes start at 0, 0.4 and 0.8, which gives A B Finish A B Finish A B;
  // the third Finish would be due at 1.2. The 1e-4 slack matters for a step list whose total lands
  // on an event time, where a float sum can fall just short.
  for (int pass = 0; pass * 0.4f <= total + 1e-4f; ++pass) {
    const float base = pass * 0.4f;
    if (base <= total + 1e-4f) expected.push_back("A");
    if (base + 0.15f <= total + 1e-4f) expected.push_back("B");
    // Pushed last in its pass, so it comes before the next pass's A, which is due at the same
    // moment.
    if (base + 0.4f <= total + 1e-4f) expected.push_back("Finish");
  }
  EXPECT_EQ(events->ops(), expected) << "after " << total << " s";
}

// A new list may have another total, since the looping test works out its expectation, but it
// needs at least 0.4 s or the non-looping test never reaches Finish.
INSTANTIATE_TEST_SUITE_P(Animator, EventSteps,
                         ::testing::Values(Steps{"sixtieths",
                                                 std::vector<float>(60, 1.0f / 60.0f)},  // exactly one second
                                           Steps{"tenths on the boundaries", std::vector<float>(10, 0.1f)},
                                           Steps{"one frame skips past everything", {1.0f}},
                                           Steps{"uneven", {0.05f, 0.27f, 0.003f, 0.33f, 0.347f}},
                                           Steps{"a long stall then small steps", {0.9f, 0.02f, 0.02f, 0.06f}}),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           // GoogleTest takes letters, digits and underscores in these names, so
                           // "tenths on the boundaries" becomes "tenths_on_the_boundaries". The
                           // cast is needed because isalnum is undefined for negative char values.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Two events share time 0 and two share 0.05, so this also pins the order of ties: as listed in
// the clip. D has no "arg" and must arrive with an empty one.
TEST_F(AnimTest, EventsCarryTheirArguments) {
  Load(R"({"clips": {"talk": {"loop": false, "frames": ["f0"],
            "events": [{"time": 0, "op": "A", "arg": 3}, {"time": 0, "op": "B", "arg": 0.5},
                       {"time": 0.05, "op": "C", "arg": "hello"}, {"time": 0.05, "op": "D"}]}},
           "controllers": {"talk": {"states": [{"name": "talk", "clip": "talk"}]}}})");
  Use("talk");
  anim->Advance(0.1f);
  EXPECT_EQ(events->got, (std::vector<Received>{{"A", 3}, {"B", 0.5f}, {"C", std::string("hello")}, {"D", {}}}));
}

TEST_F(AnimTest, AnEventThatLeavesTheStateStopsTheRestOfItsClip) {
  Load(R"({"clips": {"windup": {"loop": false, "frames": ["f0", "f1"], "frameTime": 0.1,
                                "events": [{"time": 0.05, "op": "A"}, {"time": 0.1, "op": "Jump"},
                                           {"time": 0.15, "op": "B"}]},
                     "strike": {"loop": false, "frames": ["f5"], "events": [{"time": 0, "op": "C"}]}},
           "controllers": {"jumpy": {"states": [{"name": "windup", "clip": "windup"},
                                                {"name": "strike", "clip": "strike"}]}}})");
  Use("jumpy");
  // Jump makes the receiver play this state, so the state changes while the animator is still
  // working through the events of a single step.
  events->playOnJump = "strike";
  anim->Advance(0.2f);  // A and Jump; B belongs to the clip that was left
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A", "Jump"}));
  // Strike is already entered, yet its C at time 0 waits for the next step, although 0.1 s of this
  // one was left after Jump.
  EXPECT_EQ(anim->currentStateName(), "strike");
  anim->Advance(0.01f);  // the new state's own events start from its time 0
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A", "Jump", "C"}));
  EXPECT_EQ(renderer->sprite()->name, "f5");
}

TEST_F(AnimTest, EventsRunInTheFrameLoopAfterUpdateAndStopWithTheTimeScale) {
  Load(kClips);
  Use("swing");
  eng().RunFrames(3);  // 0.05 s: A only
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A"}));
  engine::Time::SetTimeScale(0.0f);
  // Sixty frames at scale 0 give the clip no time, so B at 0.15 stays due.
  eng().RunFrames(60);
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A"}));
  engine::Time::SetTimeScale(1.0f);
  // Half a second more takes the clip from 0.05 to 0.55 s, past its end at 0.4. It carries on from
  // where it stopped, so A is not repeated.
  eng().RunFrames(30);
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"A", "B", "C", "D", "Finish"}));
}

TEST_F(AnimTest, AnEventNobodyReceivesIsReportedOnce) {
  Load(R"({"clips": {"mute": {"loop": true, "frames": ["f0"], "frameTime": 0.1,
                              "events": [{"time": 0.05, "op": "Nobody"}]}},
           "controllers": {"mute": {"states": [{"name": "mute", "clip": "mute"}]}}})");
  Use("mute");
  engine::LogCapture log;
  // Five steps over a 0.1 s loop bring the event round on each pass, so a warning per firing would
  // show up in the count.
  for (int i = 0; i < 5; ++i) anim->Advance(0.1f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Animation event 'Nobody' of clip 'mute' has no receiver on 'hero'"),
            1);
}

TEST_F(AnimTest, DestroyingTheObjectInsideAnEventStopsItsAnimation) {
  Load(R"({"clips": {"boom": {"loop": false, "frames": ["f0"], "frameTime": 0.1,
                              "events": [{"time": 0.01, "op": "Jump"}, {"time": 0.02, "op": "A"}]}},
           "controllers": {"boom": {"states": [{"name": "boom", "clip": "boom"}]}}})");
  Use("boom");
  // Answers Jump by destroying its own object, so the destruction happens while the animator is
  // still handing out events.
  struct Destroyer : engine::Component {
    const engine::OperationTable* Operations() const override {
      // Static because a pointer to it is returned: the table has to outlive the call, and it is
      // built once.
      static const auto table = engine::OperationTable().AddFn(
          "Jump", [](Component& c, const engine::OpArg&) { engine::Destroy(&c.gameObject()); });
      return &table;
    }
  };
  go->AddComponent<Destroyer>();
  anim->Advance(0.05f);  // the object is gone from the moment Jump destroyed it (freed at the frame's end)
  EXPECT_EQ(events->ops(), (std::vector<std::string>{"Jump"}));
  EXPECT_FALSE(anim->alive());
  // The object is freed during these frames, so `anim` and `go` must not be used afterwards; the
  // last check asks the system's static count instead.
  eng().RunFrames(2);
  EXPECT_EQ(engine::AnimatorSystem::activeCount(), 0u);
}

}  // namespace
}  // namespace anim_test
