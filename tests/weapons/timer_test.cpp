// The polled countdown the weapons use for their combo reset.
#include "weapons/timer.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

// Drives a Timer by hand: engine frames move the clock, and only an explicit Tick raises the
// event.
class TimerTest : public testing_support::EngineTest {};

TEST_F(TimerTest, RaisesOnceWhenItsTimeHasComeThenStops) {
  Timer timer(0.1f);
  int done = 0;
  timer.OnTimerDone.Add([&] { ++done; });
  timer.Tick();
  EXPECT_EQ(done, 0) << "a timer that was never started stays quiet";
  timer.StartTimer();
  // At 60 frames per second three frames give 0.05 s, short of 0.1 s; four more make 7/60, about
  // 0.117 s.
  eng().RunFrames(3);  // 0.05 s
  timer.Tick();
  EXPECT_EQ(done, 0);
  eng().RunFrames(4);  // 0.117 s
  timer.Tick();
  // A second Tick past the deadline must not raise again.
  timer.Tick();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(timer.isActive);
}

// The handler restarts the timer while Tick is still running, yet the timer ends inactive, so the
// restart is lost.
TEST_F(TimerTest, RestartingFromItsOwnEventIsSwitchedOffAgain) {
  Timer timer(0.0f);
  int done = 0;
  timer.OnTimerDone.Add([&] {
    ++done;
    timer.StartTimer();
  });
  timer.StartTimer();
  timer.Tick();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(timer.isActive);
  timer.Tick();
  EXPECT_EQ(done, 1);
}

TEST_F(TimerTest, StopTimerCancelsTheCountdown) {
  Timer timer(0.0f);
  int done = 0;
  timer.OnTimerDone.Add([&] { ++done; });
  timer.StartTimer();
  timer.StopTimer();
  timer.Tick();
  EXPECT_EQ(done, 0);
}

}  // namespace
