// Frame pacing: frames start one period apart when nothing else holds the loop back; late frames move the
// schedule; only the real clock waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/object/frame_pacer.h"
#include "engine/object/time.h"

namespace {

using namespace std::chrono_literals;
using engine::FramePacer;
using ms = std::chrono::duration<double, std::milli>;

TEST(FramePacer, WaitsOutTheRestOfEachPeriodAndDoesNotCatchUpAfterALateFrame) {
  // Frame start times (ms since the first) and the wait each one is told, at 50 frames per second (20 ms).
  struct Step {
    double at, wait;
  };
  const std::vector<Step> steps = {
      {0, 0},    // the first frame starts at once
      {5, 15},   // a quick frame waits for its slot at 20
      {20, 20},  // the frame after it came on time: the next slot is 40
      {75, 0},   // late: no wait, and the schedule starts again from here
      {80, 15},  // next slot 95, not a burst for the slots missed
      {95, 20},  // exactly on its slot: the one after is at 115
      {115, 20},
  };
  FramePacer pacer;
  pacer.SetRate(50.0);
  const auto t0 = FramePacer::TimePoint{} + 1s;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    const auto now = t0 + std::chrono::duration_cast<FramePacer::Duration>(ms(s.at));
    EXPECT_NEAR(ms(pacer.WaitBefore(now)).count(), s.wait, 1e-3);
  }
}

TEST(FramePacer, NoRateMeansNoWaiting) {
  FramePacer pacer;
  const auto t = FramePacer::TimePoint{} + 1s;
  EXPECT_EQ(pacer.WaitBefore(t), FramePacer::Duration::zero());
  EXPECT_EQ(pacer.WaitBefore(t + 1ms), FramePacer::Duration::zero());
  pacer.SetRate(60.0);
  pacer.WaitBefore(t);
  EXPECT_GT(pacer.WaitBefore(t + 1ms), FramePacer::Duration::zero());
  pacer.SetRate(0.0);
  EXPECT_EQ(pacer.WaitBefore(t + 2ms), FramePacer::Duration::zero());
}

TEST(FramePacer, AWindowIsPacedToTheDisplayAndWithVsyncOnlyAboveIt) {
  struct Case {
    bool vsync, hidden;
    int hz;
    double rate;
  };
  for (const Case& c : std::vector<Case>{{true, false, 144, 180.0},  // a cap that a vsync that waits never meets
                                         {false, false, 144, 144.0},
                                         {true, true, 75, 75.0},  // hidden windows present at once, vsync or not
                                         {false, true, 0, 60.0},  // a display that does not tell its rate
                                         {true, false, 0, 75.0},
                                         {false, false, 0, 60.0}}) {
    SCOPED_TRACE(testing::Message() << c.vsync << c.hidden << c.hz);
    EXPECT_EQ(engine::WindowFrameRate(c.vsync, c.hidden, c.hz), c.rate);
  }
}

// A clock of made-up time: sleeps end when asked plus whatever lateness the test sets; waiting awake takes
// 1 µs a turn.
struct FakeTime {
  FramePacer::TimePoint now = FramePacer::TimePoint{} + 1s;
  FramePacer::Duration late{};
  std::vector<FramePacer::Duration> slept;
  FramePacer::Duration awake{};
  engine::RealClock::Source Source() {
    return {[this] { return now; },
            [this](FramePacer::TimePoint until) {
              slept.push_back(until - now);
              now = std::max(now, until + late);
            },
            [this] {
              now += 1us;
              awake += 1us;
            }};
  }
};

TEST(RealClock, SleepsBeforeShowingSoFramesAreShownEvenlyAndCountsTheSleepInTheFrame) {
  FakeTime t;
  std::vector<FramePacer::TimePoint> shown;
  engine::RealClock clock(0.1f, t.Source());
  clock.NextFrameSeconds();  // the first frame
  t.now += 4ms;
  clock.WaitToPresent();
  EXPECT_NEAR(clock.NextFrameSeconds(), 0.004f, 1e-6f);  // not paced: no sleep
  EXPECT_TRUE(t.slept.empty());

  clock.PaceTo(50.0);
  // Frames that take 5, 12 and 2 ms to draw are still shown 20 ms apart.
  std::vector<float> frames;
  for (const auto work : {5ms, 12ms, 2ms}) {
    t.now += work;
    clock.WaitToPresent();
    shown.push_back(t.now);
    frames.push_back(clock.NextFrameSeconds());
  }
  ASSERT_EQ(t.slept.size(), 2u);  // the first paced frame starts the schedule
  EXPECT_NEAR(ms(shown[1] - shown[0]).count(), 20.0, 1e-3);
  EXPECT_NEAR(ms(shown[2] - shown[1]).count(), 20.0, 1e-3);
  // The sleep belongs to the frame it ended: each paced frame lasts the period.
  EXPECT_NEAR(frames[0], 0.005f, 2e-6f);
  EXPECT_NEAR(frames[1], 0.020f, 2e-6f);
  EXPECT_NEAR(frames[2], 0.020f, 2e-6f);
}

// Nothing is shown while the window is hidden: the clock keeps the frames' pace asleep, even after late wakes
// taught it to wake early for shown frames.
TEST(RealClock, AHiddenWindowsFramesArePacedAsleepWithNoTimeAwake) {
  FakeTime t;
  engine::RealClock clock(0.1f, t.Source());
  clock.PaceTo(50.0);
  clock.NextFrameSeconds();
  clock.WaitToPresent();  // starts the schedule
  auto slot = t.now + 20ms;
  t.late = 2ms;
  t.now += 5ms;
  clock.WaitToPresent();  // a late wake: the margin grows
  t.late = 0us;
  t.slept.clear();
  t.awake = {};
  for (int i = 0; i < 3; ++i) {
    t.now += 5ms;
    slot += 20ms;
    clock.WaitUnseen();
    EXPECT_EQ(t.now, slot);
  }
  EXPECT_EQ(t.slept.size(), 3u);
  EXPECT_EQ(t.awake, 0us);
}

// Sleeps end late on a busy machine. The clock sleeps to a little before each slot and waits out the rest awake;
// after a late wake it wakes earlier, and while wakes come on time the time spent awake shrinks again.
TEST(RealClock, WakesEarlyEnoughThatALateSleepStillShowsTheFrameOnTime) {
  FakeTime t;
  engine::RealClock clock(0.1f, t.Source());
  clock.PaceTo(50.0);
  clock.NextFrameSeconds();
  clock.WaitToPresent();  // starts the schedule
  auto slot = t.now;
  // (how late the sleep ends, whether the frame is still shown on its slot)
  struct Step {
    FramePacer::Duration late;
    bool onTime;
  };
  const std::vector<Step> steps = {{0us, true},     {600us, true},  // within the first margin of 1 ms
                                   {1500us, false},                 // later than the margin: shown late...
                                   {1300us, true},                  // ...and the margin has grown past it
                                   {0us, true},     {0us, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(ms(s.late).count());
    t.late = s.late;
    t.now += 5ms;  // the frame's work
    slot += 20ms;
    clock.WaitToPresent();
    if (s.onTime)
      EXPECT_NEAR(ms(t.now - slot).count(), 0.0, 2e-3);
    else
      EXPECT_GT(t.now, slot);
  }
  // Many frames of on-time wakes: the clock ends up awake only a fraction of a millisecond a frame.
  t.late = 0us;
  for (int i = 0; i < 200; ++i) {
    t.now += 5ms;
    clock.WaitToPresent();
  }
  t.awake = {};
  t.now += 5ms;
  clock.WaitToPresent();
  EXPECT_LE(t.awake, 300us);
  EXPECT_GT(t.awake, 0us);
}

TEST(FramePacer, TheWakeMarginRisesAtOnceAndFallsSlowly) {
  FramePacer pacer;
  EXPECT_EQ(pacer.wakeMargin(), 1ms);
  pacer.WokeLate(2ms);
  EXPECT_EQ(pacer.wakeMargin(), 2100us);  // the wake plus a little spare
  pacer.WokeLate(0us);
  EXPECT_LT(pacer.wakeMargin(), 2100us);
  EXPECT_GT(pacer.wakeMargin(), 1900us);
  pacer.WokeLate(10ms);
  EXPECT_EQ(pacer.wakeMargin(), 3ms);  // no more than this: a wake later still shows the frame late
  for (int i = 0; i < 500; ++i) pacer.WokeLate(0us);
  EXPECT_EQ(pacer.wakeMargin(), 200us);  // never less: a wake is rarely sooner than this after its time
}

TEST(FixedClock, IgnoresPacing) {
  engine::FixedClock clock(0.25f);
  clock.PaceTo(1.0);
  EXPECT_EQ(clock.NextFrameSeconds(), 0.25f);
  EXPECT_EQ(clock.NextFrameSeconds(), 0.25f);
}

}  // namespace
