/*
 * Collects the time points a frame loop hands in and turns them into per-frame work times, gaps
 * between presents and a frame rate. A frame goes through FrameStarted, then Waited for each
 * sleep, then Presented, which stores the samples and closes the frame. Percentiles are worked out
 * only when Summarize is called, on copies, so asking mid-run disturbs nothing.
 */
#include "engine/object/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#ifdef __linux__
#include <unistd.h>
#endif

namespace engine {
namespace {

using Ms = std::chrono::duration<double, std::milli>;

// The value below which `share` of the samples lie (nearest rank); 0 for none.
double Percentile(std::vector<float> samples, double share) {
  if (samples.empty()) return 0.0;
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(samples.size())));
  // Nearest rank, made a zero-based index: 10 samples at 0.95 give ceil(9.5) = 10, so index 9; at
  // 0.5, index 4. The clamp keeps a share of 0 on the first sample.
  const std::size_t at = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
  // Reorders the samples, which is why they are taken by value: the caller's history stays in
  // frame order.
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

#ifdef __linux__
// The process's start in seconds after boot, field 22 of /proc/self/stat (after the parenthesised name).
std::optional<double> StartAfterBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The last parenthesis, because the process name may itself contain spaces or parentheses.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  // The stream begins at field 3; this reads up to field 21, leaving 22 next.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return std::nullopt;
  const long hz = sysconf(_SC_CLK_TCK);
  if (hz <= 0) return std::nullopt;
  return static_cast<double>(ticks) / static_cast<double>(hz);
}
#endif

}  // namespace

void FrameStats::FrameStarted(TimePoint now) {
  started_ = now;
  slept_ = {};
}

void FrameStats::Waited(std::chrono::steady_clock::duration slept) { slept_ += slept; }

void FrameStats::Presented(TimePoint now, std::chrono::duration<double> sinceProcessStart) {
  if (!firstPresent_) {
    firstPresent_ = now;
    firstFrameMs_ = Ms(sinceProcessStart).count();
  }
  // Started at 100 ms, slept 6, shown at 116: 10 ms of work. A present with no start before it
  // adds an interval but no work sample.
  if (started_) workMs_.push_back(static_cast<float>(Ms(now - *started_ - slept_).count()));
  if (lastPresent_) intervalMs_.push_back(static_cast<float>(Ms(now - *lastPresent_).count()));
  lastPresent_ = now;
  started_.reset();
}

FrameStats::Summary FrameStats::Summarize() const {
  Summary s;
  // n intervals lie between n + 1 presents.
  s.frames = firstPresent_ ? static_cast<int>(intervalMs_.size()) + 1 : 0;
  s.workMedianMs = Percentile(workMs_, 0.5);
  s.workP95Ms = Percentile(workMs_, 0.95);
  s.intervalMedianMs = Percentile(intervalMs_, 0.5);
  s.intervalP95Ms = Percentile(intervalMs_, 0.95);
  // Intervals over elapsed time: 61 presents across one second give 60 fps. A single present has
  // no span to divide by.
  if (firstPresent_ && *lastPresent_ > *firstPresent_)
    s.fps =
        static_cast<double>(intervalMs_.size()) / std::chrono::duration<double>(*lastPresent_ - *firstPresent_).count();
  s.firstFrameMs = firstFrameMs_;
  return s;
}

std::string FrameStats::Line() const {
  const Summary s = Summarize();
  return fmt::format(
      "frames={} fps={:.1f} work_median_ms={:.2f} work_p95_ms={:.2f} interval_median_ms={:.2f} "
      "interval_p95_ms={:.2f} first_frame_ms={:.0f}",
      s.frames, s.fps, s.workMedianMs, s.workP95Ms, s.intervalMedianMs, s.intervalP95Ms, s.firstFrameMs);
}

std::chrono::duration<double> SinceProcessStart() {
  // Fixed on the first call, so the fallback counts from there.
  static const auto firstCall = std::chrono::steady_clock::now();
#ifdef __linux__
  // /proc's start time counts from boot, as CLOCK_BOOTTIME does.
  timespec boot{};
  if (const auto start = StartAfterBoot(); start && clock_gettime(CLOCK_BOOTTIME, &boot) == 0)
    return std::chrono::duration<double>(static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9 - *start);
#endif
  return std::chrono::steady_clock::now() - firstCall;
}

}  // namespace engine
