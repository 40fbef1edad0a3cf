#pragma once
// AnimationClip: a list of sprite frames with their durations, plus events that call named operations at set times.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/operations.h"

namespace engine {

/// An event on a clip's timeline: at `time` seconds the named operation is sent to the animator's object.
struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
  OpArg arg;
};

struct AnimationFrame {
  /// Sprite library name (see SpriteLibrary); empty keeps whatever the renderer shows.
  std::string sprite;
  float duration = 1.0f / 12.0f;
};

class AnimationClip {
 public:
  std::string name;
  std::vector<AnimationFrame> frames;
  /// Sorted by time (Sort keeps equal times in the order given).
  std::vector<AnimationEvent> events;
  bool loop = true;
  /// Length of a clip without frames (events only); a clip with frames lasts as long as its frames.
  float emptyLength = 0.0f;

  /// Seconds one pass of the clip lasts (never below a tiny positive value, so time can always be divided).
  float length() const;
  /// The frame shown at `time` seconds into the clip (wrapped for loops, held on the last frame otherwise);
  /// -1 when the clip has no frames.
  int FrameAt(float time) const;
  /// Start time in seconds of frame `index` (clamped to the frames there are).
  float FrameStart(int index) const;
  /// Orders the events by time, stable for equal times. Loaders call it; code that fills `events` by hand too.
  void SortEvents();
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
