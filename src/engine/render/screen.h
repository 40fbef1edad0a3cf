#pragma once
// Where the window/off-screen backend meets the UI and input: screen size, screen-space layers, raw events.
#include <vector>

union SDL_Event;

namespace engine {

class DrawList;

/// Edges of the screen that a phone's notch, rounded corners or gesture bar cover, in screen pixels.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

/// Size in pixels of what the player sees (the window's logical size, or the off-screen image).
class Screen {
 public:
  static int width();
  static int height();
  /// Set by the render backend when it starts or the window is resized.
  static void SetSize(int width, int height);
  /// The part of the screen touch controls keep clear of (none on a desktop window).
  static ScreenInsets safeArea();
  static void SetSafeArea(ScreenInsets insets);
};

/// Something drawn in screen space over the world and its lights (UI canvases). Lower orders draw first.
class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  virtual int screenOrder() const = 0;
  /// Writes the layer's drawing for a width × height screen into `out`.
  virtual void DrawScreen(DrawList& out, int width, int height) = 0;
};

/// Layers register while they are enabled; the render backend draws them each frame.
class ScreenLayers {
 public:
  static void Add(ScreenLayer* layer);
  static void Remove(ScreenLayer* layer);
  /// Registered layers sorted by screenOrder (stable for equal orders).
  static std::vector<ScreenLayer*> Sorted();
};

/// Receives the raw SDL events the window backend polls (input, UI pointer routing).
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void HandleEvent(const SDL_Event& event) = 0;
};

class EventSinks {
 public:
  static void Add(EventSink* sink);
  static void Remove(EventSink* sink);
  /// Hands one event to every sink, in registration order.
  static void Dispatch(const SDL_Event& event);
};

}  // namespace engine
