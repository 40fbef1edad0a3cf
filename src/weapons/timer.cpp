/*
 * Polls game time against an end fixed by StartTimer, so a later change of duration affects only
 * the next start.
 */
#include "weapons/timer.h"

#include "engine/object/time.h"

void Timer::StartTimer() {
  startTime = engine::Time::time();
  targetTime = startTime + duration;
  isActive = true;
}

void Timer::StopTimer() { isActive = false; }

void Timer::Tick() {
  if (!isActive || engine::Time::time() < targetTime) return;
  OnTimerDone.Invoke();
  isActive = false;
}
