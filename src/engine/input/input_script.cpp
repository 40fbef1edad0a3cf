#include "engine/input/input_script.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cstring>

#include "engine/screen.h"

namespace engine {

SDL_Event InputScript::MakeKey(SDL_Keycode key, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return e;
}

SDL_Event InputScript::MakeFinger(std::uint32_t type, std::int64_t touch, std::int64_t finger, glm::vec2 screen) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.touchId = static_cast<SDL_TouchID>(touch);
  e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
  e.tfinger.x = screen.x / static_cast<float>(std::max(1, Screen::width()));
  e.tfinger.y = screen.y / static_cast<float>(std::max(1, Screen::height()));
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return e;
}

SDL_Event InputScript::MakeMouseButton(bool down, glm::vec2 screen) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(screen.x);
  e.button.y = static_cast<Sint32>(screen.y);
  return e;
}

SDL_Event InputScript::MakeMouseMotion(glm::vec2 screen) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(screen.x);
  e.motion.y = static_cast<Sint32>(screen.y);
  return e;
}

InputScript& InputScript::Event(const SDL_Event& e) {
  events_.emplace(frame_, e);
  return *this;
}

InputScript& InputScript::KeyDown(SDL_Keycode key) { return Event(MakeKey(key, true)); }
InputScript& InputScript::KeyUp(SDL_Keycode key) { return Event(MakeKey(key, false)); }

InputScript& InputScript::Tap(SDL_Keycode key, int frames) {
  events_.emplace(frame_, MakeKey(key, true));
  events_.emplace(frame_ + std::max(1, frames), MakeKey(key, false));
  return *this;
}

InputScript& InputScript::FingerDown(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERDOWN, touch, finger, screen));
}
InputScript& InputScript::FingerMove(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERMOTION, touch, finger, screen));
}
InputScript& InputScript::FingerUp(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERUP, touch, finger, screen));
}
InputScript& InputScript::MouseDown(glm::vec2 screen) { return Event(MakeMouseButton(true, screen)); }
InputScript& InputScript::MouseMove(glm::vec2 screen) { return Event(MakeMouseMotion(screen)); }
InputScript& InputScript::MouseUp(glm::vec2 screen) { return Event(MakeMouseButton(false, screen)); }

InputScript& InputScript::PadButton(int button, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return Event(e);
}

InputScript& InputScript::PadAxis(int axis, float value) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  return Event(e);
}

std::vector<SDL_Event> InputScript::EventsAt(std::int64_t frame) const {
  std::vector<SDL_Event> out;
  auto [lo, hi] = events_.equal_range(frame);
  for (auto it = lo; it != hi; ++it) out.push_back(it->second);
  return out;
}

}  // namespace engine
