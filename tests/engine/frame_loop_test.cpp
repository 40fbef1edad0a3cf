// Time, fixed steps, delayed calls by name, tasks and scene loads.
#include <gtest/gtest.h>

#include "engine/object/task.h"
#include "support/engine_fixture.h"

using engine::Component;
using testing_support::EngineTest;

namespace {

// Runs the engine a counted number of frames on a fixed clock and checks what happened by then.
// Ticker and Other are probe components that count the calls the engine makes to them, directly or
// by operation name; tasks and scene loads are followed in the same way through values they leave
// behind. Unless a test sets its own clock, a frame lasts 1/60 s, and the frame counts are chosen
// to fall clearly before or after a due time.
class Ticker : public Component {
 public:
  int steps = 0, frames = 0, pings = 0, lastArg = 0;
  std::string lastText;
  void OnPhysicsStep() override { ++steps; }
  void Update() override { ++frames; }
  void Ping() { ++pings; }
  void PingWith(int v) { lastArg = v; }
  void Say(const std::string& s) { lastText = s; }
  const engine::OperationTable* Operations() const override {
    // Built once, at the first call, and shared by all Tickers, so the returned pointer stays
    // valid. It starts from the base class's table to keep the inherited names.
    static const auto table = engine::OperationTable(Component::Operations())
                                  .Add("Ping", &Ticker::Ping)
                                  .Add("PingWith", &Ticker::PingWith)
                                  .Add("Say", &Ticker::Say);
    return &table;
  }
};

class Other : public Component {
 public:
  int pings = 0;
  void Ping() { ++pings; }
  // Starts from an empty table, so Ping is the only name this component answers to.
  const engine::OperationTable* Operations() const override {
    static const auto table = engine::OperationTable().Add("Ping", &Other::Ping);
    return &table;
  }
};

TEST_F(EngineTest, FixedStepsFollowGameTime) {
  auto* t = engine::CreateGameObject("t")->AddComponent<Ticker>();
  eng().SetClock(std::make_unique<engine::FixedClock>(0.05f));
  // Each frame of 0.05 s holds two and a half steps, so the remainder has to carry over to the
  // next frame for the total to reach 10.
  eng().RunFrames(4);  // 0.2 s of game time = 10 fixed steps of 0.02 s
  EXPECT_EQ(t->steps, 10);
  EXPECT_EQ(t->frames, 4);
  EXPECT_NEAR(engine::Time::time(), 0.2f, 1e-5f);
}

TEST_F(EngineTest, TheGameRunsAtTheSamePaceWhateverTheDisplaysRefreshRate) {
  // Logic steps come from game time, so a 30 Hz laptop and a 240 Hz monitor take the same steps in a second.
  for (const float hz : {30.0f, 60.0f, 75.0f, 144.0f, 240.0f}) {
    SCOPED_TRACE(hz);
    // Each rate needs a fresh engine, since time and objects would otherwise add up over the
    // rounds.
    engine::Engine::Reset();
    auto* t = engine::CreateGameObject("t")->AddComponent<Ticker>();
    eng().SetClock(std::make_unique<engine::FixedClock>(1.0f / hz));
    // As many frames as the rate make one second. At 240 Hz a frame is shorter than a step, so
    // most frames run none; at 30 Hz each runs one or two.
    eng().RunFrames(static_cast<int>(hz));
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-3f);
    EXPECT_NEAR(t->steps, 50, 1) << "one step of 0.02 s may still wait in the accumulator";
    EXPECT_EQ(t->frames, static_cast<int>(hz));
  }
}

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeFixedStepsAndDelayedCalls) {
  auto* t = engine::CreateGameObject("t")->AddComponent<Ticker>();
  t->Invoke("Ping", 0.1f);
  engine::Time::SetTimeScale(0.0f);
  eng().RunFrames(60);
  EXPECT_EQ(engine::Time::time(), 0.0f);
  EXPECT_EQ(t->steps, 0);
  EXPECT_EQ(t->pings, 0);
  EXPECT_EQ(t->frames, 60) << "frames still run";
  EXPECT_NEAR(engine::Time::unscaledTime(), 1.0f, 1e-4f);
  engine::Time::SetTimeScale(1.0f);
  // Seven frames are about 0.117 s, just past the 0.1 s delay. The second spent at scale zero did
  // not count towards it.
  eng().RunFrames(7);
  EXPECT_EQ(t->pings, 1);
}

TEST_F(EngineTest, DelayedCallsByNameWithArguments) {
  auto* go = engine::CreateGameObject("t");
  auto* t = go->AddComponent<Ticker>();
  t->Invoke("PingWith", 0.5f, 7);
  t->Invoke("Say", 0.2f, std::string("你好"));
  EXPECT_TRUE(t->IsInvoking("PingWith"));
  // After 15 frames, 0.25 s, only the 0.2 s call is due; 16 more bring the time to about 0.517 s,
  // past the other's 0.5 s.
  eng().RunFrames(15);
  EXPECT_EQ(t->lastText, "你好");
  EXPECT_EQ(t->lastArg, 0);
  eng().RunFrames(16);
  EXPECT_EQ(t->lastArg, 7);
  t->Invoke("Ping", 0.1f);
  t->CancelInvoke("Ping");
  eng().RunFrames(10);
  EXPECT_EQ(t->pings, 0);
}

TEST_F(EngineTest, SendOperationReachesEveryComponentThatKnowsTheName) {
  auto* go = engine::CreateGameObject("t");
  auto* t = go->AddComponent<Ticker>();
  auto* o = go->AddComponent<Other>();
  // The result is the number of components that knew the name, here one Ticker and one Other.
  EXPECT_EQ(go->SendOperation("Ping"), 2);
  EXPECT_EQ(go->SendOperation("Nobody"), 0);
  EXPECT_EQ(t->pings + o->pings, 2);
}

TEST_F(EngineTest, DelayedCallOnADestroyedComponentIsDropped) {
  auto* go = engine::CreateGameObject("t");
  go->AddComponent<Ticker>()->Invoke("Ping", 0.1f);
  engine::Destroy(go);
  engine::LogCapture log;
  // Ten frames go past the 0.1 s delay, so the call would have come due. It must vanish without a
  // log line.
  eng().RunFrames(10);
  EXPECT_TRUE(log.lines().empty());
}

// Holds the vector by reference across its waits, so the caller's vector has to outlive the task.
engine::Task CountFrames(std::vector<std::int64_t>& seen) {
  seen.push_back(engine::Time::frameCount());
  co_await engine::NextFrame{};
  seen.push_back(engine::Time::frameCount());
  co_await engine::NextFrame{};
  seen.push_back(engine::Time::frameCount());
}

TEST_F(EngineTest, TaskResumesExactlyOneFrameLater) {
  std::vector<std::int64_t> seen;
  eng().RunFrame();
  // The body runs at once up to its first co_await, which is why frame 1 is recorded before
  // another frame runs.
  engine::StartTask(CountFrames(seen));
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1}));
  eng().RunFrame();
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2}));
  // Only the first of these three frames adds an entry; the task has then finished and is not
  // resumed.
  eng().RunFrames(3);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
}

engine::Task WaitHalfASecond(bool& done) {
  co_await engine::WaitSeconds{0.5f};
  done = true;
}

TEST_F(EngineTest, TaskWaitsForGameTime) {
  bool done = false;
  engine::StartTask(WaitHalfASecond(done));
  // 29 frames are about 0.483 s and 31 about 0.517 s. Frame 30 is skipped over because it falls on
  // the limit, where rounding would decide.
  eng().RunFrames(29);
  EXPECT_FALSE(done);
  eng().RunFrames(2);
  EXPECT_TRUE(done);
}

class SceneTest : public EngineTest {
 protected:
  // Both scenes tag their object "marker", so a lookup by that tag tells from the name which scene
  // is loaded.
  static void SetUpTestSuite() {
    engine::SceneRegistry::Register("first", [](engine::Scene& s) { s.CreateObject("one")->SetTag("marker"); });
    engine::SceneRegistry::Register("second", [](engine::Scene& s) { s.CreateObject("two")->SetTag("marker"); });
  }
};

TEST_F(SceneTest, LoadRequestedMidFrameHappensAfterTheFrameAndKeepsTheTimeScale) {
  class Loader : public Component {
   public:
    // The result goes into a variable of the test, because the Loader itself is destroyed with its
    // scene before the test can look.
    explicit Loader(bool& seen) : stillFirst(seen) {}
    void Update() override {
      engine::Engine::Get().LoadScene("second");
      stillFirst = engine::FindWithTag("marker")->name() == "one";
    }
    bool& stillFirst;
  };
  ASSERT_TRUE(eng().LoadSceneNow("first"));
  // Starts false, so a true value also proves that Update ran.
  bool stillFirst = false;
  engine::Ref<Loader> ref = engine::FindWithTag("marker")->AddComponent<Loader>(stillFirst);
  engine::Time::SetTimeScale(0.5f);
  eng().RunFrame();
  EXPECT_TRUE(stillFirst) << "the load waits for the end of the frame";
  EXPECT_FALSE(ref) << "the old scene's objects are gone";
  EXPECT_EQ(eng().activeSceneName(), "second");
  EXPECT_TRUE(eng().scene().isLoaded());
  EXPECT_EQ(engine::FindWithTag("marker")->name(), "two");
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(SceneTest, UnknownSceneLogsAndKeepsTheCurrentOne) {
  ASSERT_TRUE(eng().LoadSceneNow("first"));
  engine::LogCapture log;
  eng().LoadScene("Nowhere");
  eng().RunFrame();
  EXPECT_EQ(eng().activeSceneName(), "first");
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Scene 'Nowhere' is not registered; staying in 'first'"));
}

}  // namespace
