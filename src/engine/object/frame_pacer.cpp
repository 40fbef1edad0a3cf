#include "engine/object/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kDefaultHz = 60;
constexpr double kVsyncHeadroom = 1.25;
constexpr auto kLeastMargin = std::chrono::microseconds(200);
constexpr auto kMostMargin = std::chrono::milliseconds(3);
constexpr auto kSpareMargin = std::chrono::microseconds(100);
constexpr int kMarginFall = 16;  // the margin falls by 1/16 a frame towards what the wakes need
}  // namespace

void FramePacer::SetRate(double framesPerSecond) {
  if (framesPerSecond == rate_) return;
  rate_ = framesPerSecond > 0.0 ? framesPerSecond : 0.0;
  period_ =
      rate_ > 0.0 ? std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / rate_)) : Duration::zero();
  started_ = false;
}

FramePacer::Duration FramePacer::WaitBefore(TimePoint now) {
  if (rate_ <= 0.0) return Duration::zero();
  if (!started_ || now >= next_) {
    started_ = true;
    next_ = now + period_;
    return Duration::zero();
  }
  const Duration wait = next_ - now;
  next_ += period_;
  return wait;
}

void FramePacer::WokeLate(Duration late) {
  const Duration needed = std::max(late, Duration::zero()) + kSpareMargin;
  const Duration fallen = margin_ - (margin_ - std::min(needed, margin_)) / kMarginFall;
  margin_ = std::clamp(std::max(needed, fallen), Duration(kLeastMargin), Duration(kMostMargin));
}

double WindowFrameRate(bool vsync, bool hiddenOrMinimised, int displayHz) {
  const double hz = displayHz > 0 ? displayHz : kDefaultHz;
  // A vsync that waits never lets frames come this fast, so the cap costs it nothing; some renderers claim vsync
  // and do not wait (software ones on virtual displays), and the cap keeps those from spinning.
  if (vsync && !hiddenOrMinimised) return hz * kVsyncHeadroom;
  return hz;
}

}  // namespace engine
