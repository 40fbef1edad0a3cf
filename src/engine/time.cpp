/*
 * Answers time queries from the engine's clocks and measures real frame lengths for the loop.
 * RealClock takes its time and sleep from a replaceable source, waits as long as its pacer asks,
 * and reports to frame statistics when they are attached.
 */
#include "engine/time.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "engine/engine.h"

namespace engine {

float Time::time() {
  const auto& c = Engine::Get().clocks();
  // Code running inside a fixed step sees the fixed clock, so the same call suits both kinds of
  // update.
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

RealClock::RealClock(float maxFrameSeconds, Source source) : max_(maxFrameSeconds), source_(std::move(source)) {
  if (!source_.now) source_.now = [] { return std::chrono::steady_clock::now(); };
  if (!source_.sleep) source_.sleep = [](std::chrono::steady_clock::duration d) { std::this_thread::sleep_for(d); };
}

float RealClock::NextFrameSeconds() {
  const auto now = source_.now();
  if (stats_) stats_->FrameStarted(now);
  // There is no earlier frame to measure from, so the first one counts as 1/60 s.
  if (first_) {
    first_ = false;
    last_ = now;
    return 1.0f / 60.0f;
  }
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  // Time above max_ is dropped and not carried over, since last_ already holds the real time.
  return std::clamp(dt, 0.0f, max_);
}

void RealClock::WaitToPresent() {
  const auto now = source_.now();
  if (const auto wait = pacer_.WaitBefore(now); wait > wait.zero()) {
    source_.sleep(wait);
    // Records the time actually slept, which can exceed the wait asked for.
    if (stats_) stats_->Waited(source_.now() - now);
  }
}

void RealClock::FramePresented() {
  if (stats_) stats_->Presented(source_.now(), SinceProcessStart());
}

}  // namespace engine
