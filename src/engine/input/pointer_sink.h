#pragma once
// Where the input service hands pointer events on: the UI's routing, which input knows by this hook alone.

union SDL_Event;

namespace engine {

/// Takes the pointer events (fingers, mouse buttons, motion and wheel) in the input stage, in the order they are
/// applied, and lets go of every held pointer when the input service says so (scene change, focus loss).
class PointerSink {
 public:
  virtual ~PointerSink() = default;
  /// Returns whether the event was a pointer event.
  virtual bool HandlePointerEvent(const SDL_Event& event) = 0;
  virtual void CancelAllPointers() = 0;
};

}  // namespace engine
