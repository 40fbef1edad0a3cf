#pragma once
// Timer: a countdown that its owner polls once per frame.
#include "engine/object/event.h"

/// Counts `duration` seconds of game time from StartTimer; Tick raises OnTimerDone once it has run out.
class Timer {
 public:
  explicit Timer(float duration) : duration(duration) {}

  /// Raised by Tick when the countdown has ended (the timer is switched off right after).
  engine::Event<> OnTimerDone;

  /// Starts (or restarts) the countdown from now.
  void StartTimer();
  /// Switches the countdown off without raising anything.
  void StopTimer();
  /// If running and game time has reached the target: raises OnTimerDone, then switches off. So a listener
  /// that restarts the timer from inside OnTimerDone is switched off again at once.
  void Tick();

  float startTime = 0.0f;
  float duration;
  float targetTime = 0.0f;
  bool isActive = false;
};
