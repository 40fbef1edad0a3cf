// Frame pacing: frames start one period apart when nothing else holds the loop back; late frames move the
// schedule; only the real clock waits.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/frame_pacer.h"
#include "engine/time.h"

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

TEST(RealClock, SleepsBeforeShowingSoFramesAreShownEvenlyAndCountsTheSleepInTheFrame) {
  auto now = FramePacer::TimePoint{} + 1s;
  std::vector<FramePacer::Duration> slept;
  std::vector<FramePacer::TimePoint> shown;
  engine::RealClock clock(0.1f, {[&] { return now; },
                                 [&](FramePacer::Duration d) {
                                   slept.push_back(d);
                                   now += d;
                                 }});
  clock.NextFrameSeconds();  // the first frame
  now += 4ms;
  clock.WaitToPresent();
  EXPECT_NEAR(clock.NextFrameSeconds(), 0.004f, 1e-6f);  // not paced: no sleep
  EXPECT_TRUE(slept.empty());

  clock.PaceTo(50.0);
  // Frames that take 5, 12 and 2 ms to draw are still shown 20 ms apart.
  std::vector<float> frames;
  for (const auto work : {5ms, 12ms, 2ms}) {
    now += work;
    clock.WaitToPresent();
    shown.push_back(now);
    frames.push_back(clock.NextFrameSeconds());
  }
  ASSERT_EQ(slept.size(), 2u);  // the first paced frame starts the schedule
  EXPECT_EQ(shown[1] - shown[0], 20ms);
  EXPECT_EQ(shown[2] - shown[1], 20ms);
  // The sleep belongs to the frame it ended: each paced frame lasts the period.
  EXPECT_NEAR(frames[0], 0.005f, 1e-6f);
  EXPECT_NEAR(frames[1], 0.020f, 1e-6f);
  EXPECT_NEAR(frames[2], 0.020f, 1e-6f);
}

TEST(FixedClock, IgnoresPacing) {
  engine::FixedClock clock(0.25f);
  clock.PaceTo(1.0);
  EXPECT_EQ(clock.NextFrameSeconds(), 0.25f);
  EXPECT_EQ(clock.NextFrameSeconds(), 0.25f);
}

}  // namespace
