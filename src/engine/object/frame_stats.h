#pragma once
// Frame statistics of a run in real time: how long each frame's work took (from its start until it was shown,
// less any pacing wait), how far apart the frames were shown, and how long the process took to show its
// first one. The game prints them with --frame-stats.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  /// A frame's work begins.
  void FrameStarted(TimePoint now);
  /// The frame slept this long for pacing (not counted as work).
  void Waited(std::chrono::steady_clock::duration slept);
  /// The frame was shown. `sinceProcessStart`: the process's age now, kept for the first frame only.
  void Presented(TimePoint now, std::chrono::duration<double> sinceProcessStart);

  struct Summary {
    int frames = 0;                                      ///< frames shown
    double workMedianMs = 0.0, workP95Ms = 0.0;          ///< a frame's start to its present
    double intervalMedianMs = 0.0, intervalP95Ms = 0.0;  ///< one present to the next
    double fps = 0.0;                                    ///< frames shown per second, first present to last
    double firstFrameMs = 0.0;                           ///< process start to the first present
  };
  Summary Summarize() const;
  /// "frames=… fps=… work_median_ms=… work_p95_ms=… interval_median_ms=… interval_p95_ms=… first_frame_ms=…"
  std::string Line() const;

 private:
  std::vector<float> workMs_, intervalMs_;
  std::optional<TimePoint> started_, firstPresent_, lastPresent_;
  std::chrono::steady_clock::duration slept_{};
  double firstFrameMs_ = 0.0;
};

/// How long ago the process started: from the system's record of its start where there is one (Linux), else
/// since the first call.
std::chrono::duration<double> SinceProcessStart();

}  // namespace engine
