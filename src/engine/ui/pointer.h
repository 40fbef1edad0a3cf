#pragma once
// Pointer routing: every finger (and the mouse, as one more finger) goes to the UI element it went down on.
#include <cstdint>
#include <map>
#include <utility>

#include <glm/glm.hpp>

#include "engine/input/pointer_sink.h"
#include "engine/object/object.h"
#include "engine/object/service.h"

union SDL_Event;

namespace engine {

class Component;
class Canvas;

/// Identifies one pointer: the touch device and finger for touches, kMouseTouchId for the mouse.
struct PointerId {
  std::int64_t touch = 0;
  std::int64_t finger = 0;
  auto operator<=>(const PointerId&) const = default;
};
inline constexpr std::int64_t kMouseTouchId = -100;

struct PointerEvent {
  PointerId id;
  glm::vec2 screenPosition{0.0f};  ///< screen pixels, +y down
  Canvas* canvas = nullptr;        ///< the canvas of the element that received the down
};

/// Implemented by UI components that react to pointers (buttons, the joystick). A handler that received a
/// down gets that pointer's drags and its up, wherever the pointer moves, until the up.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
  virtual void OnPointerDrag(const PointerEvent& /*e*/) {}
  /// `inside`: the pointer was released over the handler's own rectangle.
  virtual void OnPointerUp(const PointerEvent& e, bool inside) = 0;
  /// False lets touches pass on to another handler on the same object or its parents (a display-only bar).
  virtual bool WantsPointers() const { return true; }
  /// True: the handler is out of the pointers' way altogether, as if it were not there (hidden touch controls
  /// that keep their key shortcuts).
  bool passesPointers = false;
};

/// Routes pointer downs to the topmost UI element under them, and that pointer's drags and up to the same
/// handler. Owned by the UI's pointer service (UiPointers); tests may drive one directly.
class PointerRouter {
 public:
  /// Screen pixels. Returns whether a UI element took the pointer (then the world should not see it).
  bool Down(PointerId id, glm::vec2 screen);
  void Move(PointerId id, glm::vec2 screen);
  void Up(PointerId id, glm::vec2 screen);
  /// Releases every held pointer (scene change, focus loss): handlers get an up outside.
  void CancelAll();
  /// Handles SDL finger and mouse events (the mouse is one finger; SDL's mouse events made from touches are
  /// ignored, the fingers already came in). Returns whether the event was a pointer event.
  bool HandleEvent(const SDL_Event& event);

  /// The element (handler component) a pointer is held on, or nullptr.
  Component* HeldBy(PointerId id) const;
  std::size_t heldCount() const { return held_.size(); }

  /// The handler of the topmost element under a screen point that stops touches (the element itself or its
  /// nearest parent with a handler), or nullptr. `hitUi` tells whether any element stopped the point.
  static Component* HandlerAt(glm::vec2 screen, Canvas** canvasOut = nullptr, bool* hitUi = nullptr);

 private:
  struct Held {
    Ref<Component> handler;
    Ref<Component> canvas;
  };
  std::map<PointerId, Held> held_;
  glm::vec2 mouse_{-1.0f, -1.0f};  // last mouse position, for the wheel
};

/// The UI's pointer routing in the running engine: made with the first canvas, it owns the router and takes the
/// pointer events the input service hands on (made first if need be), in the input stage.
class UiPointers final : public Service, public PointerSink {
 public:
  UiPointers();
  ~UiPointers() override;
  PointerRouter& router() { return router_; }

  bool HandlePointerEvent(const SDL_Event& event) override { return router_.HandleEvent(event); }
  void CancelAllPointers() override { router_.CancelAll(); }

 private:
  PointerRouter router_;
};

}  // namespace engine
