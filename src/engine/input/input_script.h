#pragma once
// InputScript: input events laid out frame by frame, for tests, the simulator and the autoplay bot.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <glm/glm.hpp>

namespace engine {

/// Frames count from 0 = the first frame after the script starts playing. Positions are screen pixels.
/// Builders return *this so scripts read as a list: script.At(0).KeyDown(SDLK_j).At(5).KeyUp(SDLK_j);
class InputScript {
 public:
  /// Following events go to `frame`.
  InputScript& At(std::int64_t frame) {
    frame_ = frame;
    return *this;
  }
  InputScript& KeyDown(SDL_Keycode key);
  InputScript& KeyUp(SDL_Keycode key);
  /// KeyDown at the current frame, KeyUp `frames` later.
  InputScript& Tap(SDL_Keycode key, int frames = 1);
  InputScript& FingerDown(std::int64_t finger, glm::vec2 screen, std::int64_t touch = 1);
  InputScript& FingerMove(std::int64_t finger, glm::vec2 screen, std::int64_t touch = 1);
  InputScript& FingerUp(std::int64_t finger, glm::vec2 screen, std::int64_t touch = 1);
  InputScript& MouseDown(glm::vec2 screen);
  InputScript& MouseMove(glm::vec2 screen);
  InputScript& MouseUp(glm::vec2 screen);
  /// Controller button / axis (value in [-1, 1]) as if from controller 0.
  InputScript& PadButton(int button, bool down);
  InputScript& PadAxis(int axis, float value);
  InputScript& Event(const SDL_Event& e);
  /// The window loses the keyboard focus; the app goes to the background (a phone's home button).
  InputScript& FocusLost();
  InputScript& EnterBackground();

  /// A script from JSON (what the simulator and the autoplay bot read):
  /// { "events": [ { "frame": 0, "key": "J", "down": true },
  ///               { "frame": 5, "tap": "K", "frames": 2 },
  ///               { "frame": 8, "finger": 1, "phase": "down", "x": 140, "y": 580 },   (phase: down, move, up)
  ///               { "frame": 9, "mouse": "down", "x": 1180, "y": 620 },             (mouse: down, move, up)
  ///               { "frame": 9, "pad": "a", "down": true },
  ///               { "frame": 9, "axis": "leftx", "value": 0.5 },
  ///               { "frame": 10, "focus": "lost" } ] }                                (focus: lost, background)
  /// Key names are SDL's, controller names as in the bindings file. nullptr when the text is not such a
  /// document; entries that make no sense are logged and left out.
  static std::shared_ptr<InputScript> FromJson(std::string_view text, std::string_view sourceName = "input script");
  /// Reads FromJson from a file; a relative path is relative to the current folder, as on a command line.
  /// nullptr if unreadable.
  static std::shared_ptr<InputScript> LoadFile(const std::string& path);

  /// Events due at `frame`, in the order added.
  std::vector<SDL_Event> EventsAt(std::int64_t frame) const;
  std::size_t size() const { return events_.size(); }
  std::int64_t lastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }

  /// SDL events as the window would send them (finger positions normalised by the screen size).
  static SDL_Event MakeKey(SDL_Keycode key, bool down);
  static SDL_Event MakeFinger(std::uint32_t type, std::int64_t touch, std::int64_t finger, glm::vec2 screen);
  static SDL_Event MakeMouseButton(bool down, glm::vec2 screen);
  static SDL_Event MakeMouseMotion(glm::vec2 screen);

 private:
  std::int64_t frame_ = 0;
  std::multimap<std::int64_t, SDL_Event> events_;
};

}  // namespace engine
