/*
 * Works out clip timing by adding up frame durations from the start, with negative ones counted as
 * zero in every sum, so that length, FrameAt and FrameStart agree on where a frame begins.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinLength = 1e-4f;
}

float AnimationClip::length() const {
  float total = 0.0f;
  for (const AnimationFrame& f : frames) total += std::max(f.duration, 0.0f);
  if (frames.empty()) total = emptyLength;
  return std::max(total, kMinLength);
}

int AnimationClip::FrameAt(float time) const {
  if (frames.empty()) return -1;
  const float len = length();
  if (loop) {
    time = std::fmod(std::max(time, 0.0f), len);
  } else if (time >= len) {
    return static_cast<int>(frames.size()) - 1;
  }
  float start = 0.0f;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    start += std::max(frames[i].duration, 0.0f);
    // A frame owns its start but not its end: with two frames of 0.5 s, time 0.5 shows frame 1.
    if (time < start) return static_cast<int>(i);
  }
  // Reached when all durations are zero, since no frame then ends after the given time.
  return static_cast<int>(frames.size()) - 1;
}

float AnimationClip::FrameStart(int index) const {
  float start = 0.0f;
  for (int i = 0; i < index && i < static_cast<int>(frames.size()); ++i) start += std::max(frames[i].duration, 0.0f);
  return start;
}

void AnimationClip::SortEvents() {
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

}  // namespace engine
