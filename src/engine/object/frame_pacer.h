#pragma once
// Frame pacing: when nothing else holds the frame loop back (no vsync, or a hidden or minimised window, whose
// presents return at once), the real clock sleeps so frames are shown no more often than a target rate.
#include <chrono>

namespace engine {

class FramePacer {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  /// Frames per second to keep to; 0 or less paces nothing.
  void SetRate(double framesPerSecond);
  double rate() const { return rate_; }

  /// How long to wait at `now` before the next frame is shown. Frames are scheduled one period apart; a frame
  /// that runs late moves the schedule instead of being followed by a burst that catches up.
  Duration WaitBefore(TimePoint now);

  /// How long before the end of a wait the sleep is made to end, so that a wake that comes late still shows the
  /// frame on time; the rest is waited out awake.
  Duration wakeMargin() const { return margin_; }
  /// A sleep ended `late` after it was meant to. The margin rises at once to the latest wake seen (with a little
  /// spare) and falls back slowly while wakes come on time, so an idle machine spends little time awake.
  void WokeLate(Duration late);

 private:
  Duration margin_ = std::chrono::milliseconds(1);
  double rate_ = 0.0;
  Duration period_{};
  TimePoint next_{};
  bool started_ = false;
};

/// The rate a window's frame loop keeps to by sleeping: the display's refresh rate (60 when the display does not
/// tell) when nothing else holds the loop back; with vsync on a shown window, a quarter above it.
double WindowFrameRate(bool vsync, bool hiddenOrMinimised, int displayHz);

}  // namespace engine
