/*
 * Reads the engine's clocks for game code and measures and paces real frames. Inside a fixed step,
 * the general time and delta calls switch to the fixed values, so the same component code works in
 * both stages. For real frames, the clock measures the time since the previous call, waits as long
 * as the pacer asks before presenting, and reports starts, waits and presents to the statistics
 * when they are attached.
 */
#include "engine/object/time.h"

#include <algorithm>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/prctl.h>

#include <cerrno>
#include <ctime>
#endif

#include "engine/object/engine.h"

namespace engine {

float Time::time() {
  const auto& c = Engine::Get().clocks();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::deltaTime() {
  const auto& c = Engine::Get().clocks();
  return c.inFixedStep ? Engine::kFixedStep : c.deltaTime;
}
float Time::unscaledTime() { return Engine::Get().clocks().unscaledTime; }
float Time::unscaledDeltaTime() { return Engine::Get().clocks().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Get().clocks().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return Engine::kFixedStep; }
float Time::fixedTime() { return Engine::Get().clocks().fixedTime; }
std::int64_t Time::frameCount() { return Engine::Get().clocks().frameCount; }
bool Time::inFixedStep() { return Engine::Get().clocks().inFixedStep; }

namespace {
// Sleeps to a point on the steady clock. On Linux: to that point itself (a sleep that starts late does not end
// late), with the thread's timer slack, 50 µs by default, brought down to a microsecond.
void SleepUntil(std::chrono::steady_clock::time_point until) {
#ifdef __linux__
  // Timer slack belongs to a thread, so each thread sets it once, at its first sleep.
  static thread_local const bool kFineSlack = prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL) == 0;
  (void)kFineSlack;
  // The steady clock counts on CLOCK_MONOTONIC here, so its time since the epoch serves as the
  // deadline: 5.25 s becomes 5 seconds and 250000000 nanoseconds.
  const auto since = until.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec at{};
  at.tv_sec = static_cast<time_t>(seconds.count());
  at.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
  // A signal can end the sleep early; as the deadline is absolute, the same call simply goes on
  // waiting.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
#else
  std::this_thread::sleep_until(until);
#endif
}
}  // namespace

RealClock::RealClock(float maxFrameSeconds, Source source) : max_(maxFrameSeconds), source_(std::move(source)) {
  // Each empty part gets its default separately, so a test may replace just one and later calls
  // need no check.
  if (!source_.now) source_.now = [] { return std::chrono::steady_clock::now(); };
  if (!source_.sleepUntil) source_.sleepUntil = SleepUntil;
  if (!source_.yield) source_.yield = [] { std::this_thread::yield(); };
}

float RealClock::NextFrameSeconds() {
  const auto now = source_.now();
  if (stats_) stats_->FrameStarted(now);
  if (first_) {
    first_ = false;
    last_ = now;
    // There is no earlier frame to measure from, so the first one gets a nominal length.
    return 1.0f / 60.0f;
  }
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  // Time above the cap is dropped, not caught up: with a cap of 0.1, a 2 s stall yields 0.1, and
  // the next frame measures from now.
  return std::clamp(dt, 0.0f, max_);
}

void RealClock::WaitToPresent() {
  const auto now = source_.now();
  const auto wait = pacer_.WaitBefore(now);
  if (wait <= wait.zero()) return;
  const auto due = now + wait;
  // With a wait of 5 ms and a margin of 1 ms, this sleeps for 4 ms and yields through the last
  // one. A wait within the margin skips the sleep.
  if (const auto margin = pacer_.wakeMargin(); wait > margin) {
    const auto wake = due - margin;
    source_.sleepUntil(wake);
    // Tells the pacer, which also supplies the margin, how late this sleep woke.
    pacer_.WokeLate(source_.now() - wake);
  }
  while (source_.now() < due) source_.yield();
  if (stats_) stats_->Waited(source_.now() - now);
}

void RealClock::WaitUnseen() {
  const auto now = source_.now();
  const auto wait = pacer_.WaitBefore(now);
  if (wait <= wait.zero()) return;
  source_.sleepUntil(now + wait);
  if (stats_) stats_->Waited(source_.now() - now);
}

void RealClock::FramePresented() {
  if (stats_) stats_->Presented(source_.now(), SinceProcessStart());
}

}  // namespace engine
