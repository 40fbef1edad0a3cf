#include "engine/frame_pacer.h"

namespace engine {

namespace {
constexpr int kDefaultHz = 60;
constexpr double kVsyncHeadroom = 1.25;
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

double WindowFrameRate(bool vsync, bool hiddenOrMinimised, int displayHz) {
  const double hz = displayHz > 0 ? displayHz : kDefaultHz;
  // A vsync that waits never lets frames come this fast, so the cap costs it nothing; some renderers claim vsync
  // and do not wait (software ones on virtual displays), and the cap keeps those from spinning.
  if (vsync && !hiddenOrMinimised) return hz * kVsyncHeadroom;
  return hz;
}

}  // namespace engine
