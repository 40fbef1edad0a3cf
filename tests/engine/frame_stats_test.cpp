// Frame statistics: a frame's work runs from its start to its present, intervals from present to present, and
// the percentiles are the nearest-rank ones a reader would count by hand.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/object/frame_stats.h"
#include "engine/object/time.h"

namespace {

using namespace std::chrono_literals;
using engine::FrameStats;

TEST(FrameStats, WorkAndIntervalsWithTheirMedianAndNinetyFifthPercentile) {
  FrameStats stats;
  auto now = FrameStats::TimePoint{} + 10s;
  // Twenty frames 16 ms apart doing 4 ms of work, one of them 12 ms: the 95th percentile is the 19th of 20.
  for (int i = 0; i < 20; ++i) {
    stats.FrameStarted(now);
    now += i == 7 ? 12ms : 4ms;
    stats.Presented(now, i == 0 ? 0.25s : 9.0s);
    now += i == 7 ? 4ms : 12ms;
  }
  const FrameStats::Summary s = stats.Summarize();
  EXPECT_EQ(s.frames, 20);
  EXPECT_DOUBLE_EQ(s.workMedianMs, 4.0);
  EXPECT_DOUBLE_EQ(s.workP95Ms, 4.0);  // one slow frame in twenty is the top 5 %
  EXPECT_DOUBLE_EQ(s.intervalMedianMs, 16.0);
  EXPECT_NEAR(s.fps, 62.5, 1e-9);
  EXPECT_DOUBLE_EQ(s.firstFrameMs, 250.0);  // the first present's age, not the last one's
  EXPECT_EQ(stats.Line(),
            "frames=20 fps=62.5 work_median_ms=4.00 work_p95_ms=4.00 interval_median_ms=16.00 interval_p95_ms=24.00 "
            "first_frame_ms=250");
}

TEST(FrameStats, NothingShownSaysZeroAndAFrameNotShownIsNotCounted) {
  FrameStats stats;
  EXPECT_EQ(stats.Line(),
            "frames=0 fps=0.0 work_median_ms=0.00 work_p95_ms=0.00 interval_median_ms=0.00 interval_p95_ms=0.00 "
            "first_frame_ms=0");
  auto now = FrameStats::TimePoint{} + 1s;
  stats.FrameStarted(now);  // a hidden window's frame: started, never presented
  now += 30ms;
  stats.FrameStarted(now);
  now += 5ms;
  stats.Presented(now, 1s);
  const FrameStats::Summary s = stats.Summarize();
  EXPECT_EQ(s.frames, 1);
  EXPECT_DOUBLE_EQ(s.workMedianMs, 5.0);
  EXPECT_DOUBLE_EQ(s.fps, 0.0);
}

TEST(FrameStats, ARealClockNotesFrameStartsAndPresentsAndLeavesItsPacingWaitOutOfTheWork) {
  auto now = FrameStats::TimePoint{} + 1s;
  engine::RealClock clock(
      0.1f, {[&] { return now; }, [&](FrameStats::TimePoint until) { now = until; }, [&] { now += 1us; }});
  FrameStats stats;
  clock.Measure(&stats);
  clock.PaceTo(50.0);
  for (int i = 0; i < 3; ++i) {
    clock.NextFrameSeconds();
    now += 5ms;  // the frame's work; the pacer sleeps the other 15 ms of each 20 before it is shown
    clock.WaitToPresent();
    clock.FramePresented();
  }
  const FrameStats::Summary s = stats.Summarize();
  EXPECT_EQ(s.frames, 3);
  EXPECT_DOUBLE_EQ(s.workP95Ms, 5.0);
  EXPECT_NEAR(s.intervalMedianMs, 20.0, 1e-3);
  EXPECT_GT(s.firstFrameMs, 0.0);  // this test process's own age
}

}  // namespace
