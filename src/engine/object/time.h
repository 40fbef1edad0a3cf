#pragma once
// Game time, frame time, unscaled time and the time scale, plus the clocks that drive frames.
#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/object/frame_pacer.h"
#include "engine/object/frame_stats.h"

namespace engine {

/// Read-only view of the running engine's clock values (seconds). Game time stops while the scale is 0.
class Time {
 public:
  /// Game time at the start of this frame (inside a fixed step: the time of that step).
  static float time();
  /// Scaled duration of this frame (inside a fixed step: the fixed step).
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  /// The fixed physics step: 0.02 s of game time.
  static float fixedDeltaTime();
  static float fixedTime();
  static std::int64_t frameCount();
  static bool inFixedStep();
};

/// Tells the engine how much real time the next frame covers.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Unscaled seconds since the previous frame.
  virtual float NextFrameSeconds() = 0;
  /// Asks that frames start no more often than `framesPerSecond` (0: no limit). Only a clock of real time
  /// waits for it; a virtual clock's frames take no time at all.
  virtual void PaceTo(double framesPerSecond) { (void)framesPerSecond; }
  /// Waits, when pacing, until the drawn frame may be shown (windows call it just before presenting), so that
  /// frames are shown evenly however long each took to draw. A real clock sleeps to a little before that time
  /// and waits out the rest awake, so that a late wake does not show the frame late.
  virtual void WaitToPresent() {}
  /// Waits, when pacing, until the next frame is due while nothing is shown (a hidden or minimised window): a
  /// real clock sleeps all the way, as waking late shows nothing late.
  virtual void WaitUnseen() { WaitToPresent(); }
  /// The frame was shown (windows call it after presenting); a real clock that measures frames notes it.
  virtual void FramePresented() {}
};

/// Headless runs: every frame lasts exactly `frameSeconds`.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(float frameSeconds = 1.0f / 60.0f) : frame_(frameSeconds) {}
  float NextFrameSeconds() override { return frame_; }

 private:
  float frame_;
};

/// The window: wall-clock time between frames, capped so a stall does not become a huge step. Sleeps before a
/// frame is shown when asked to pace.
class RealClock final : public Clock {
 public:
  /// Where the time comes from and how waiting is done (tests replace them; empty: the steady clock, sleeping to
  /// a point on it with the finest timer the system has, and giving the processor up while waiting awake).
  struct Source {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::steady_clock::time_point)> sleepUntil;
    std::function<void()> yield;
  };
  explicit RealClock(float maxFrameSeconds = 0.1f, Source source = {});
  float NextFrameSeconds() override;
  void PaceTo(double framesPerSecond) override { pacer_.SetRate(framesPerSecond); }
  double pacedRate() const { return pacer_.rate(); }
  /// Notes every frame's start and present in `stats` from now on (nullptr: stops); `stats` outlives the clock.
  void Measure(FrameStats* stats) { stats_ = stats; }
  void WaitToPresent() override;
  void WaitUnseen() override;
  void FramePresented() override;

 private:
  float max_;
  Source source_;
  FramePacer pacer_;
  FrameStats* stats_ = nullptr;
  bool first_ = true;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace engine
