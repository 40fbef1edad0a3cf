/*
 * Turns builder calls or a JSON document into SDL events filed under frame numbers, ready to be
 * fetched one frame at a time. FromJson sets the script's current frame for an entry, looks up the
 * entry's kind in a table and runs that kind's reader. The reader checks the fields and calls a
 * public builder, which fills a plain SDL_Event and files it in events_ under frame_. A reader
 * throws before it adds its event, so an entry with a bad value leaves nothing behind and the next
 * one carries on. EventsAt reads the events back without removing them.
 */
#include "engine/input/input_script.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_touch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"
#include "engine/render/screen.h"

namespace engine {

// The memset zeroes the fields not set below, such as the window id and the repeat flag, so no
// stack garbage reaches a listener. The scancode is looked up in SDL's current keyboard layout.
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
  // SDL touch positions are fractions of the window: x = 640 on a screen 1280 wide becomes 0.5.
  // The max keeps a screen of size 0 from causing a division by zero; positions off the screen
  // give values outside 0 to 1.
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
  // The cast cuts the fraction off, so 12.9 becomes 12. It needs a value that fits Sint32, which
  // positions read from JSON do because kFarthest bounds them.
  e.button.x = static_cast<Sint32>(screen.x);
  e.button.y = static_cast<Sint32>(screen.y);
  return e;
}

// Only the position is set; the relative motion and the mask of held buttons stay 0.
SDL_Event InputScript::MakeMouseMotion(glm::vec2 screen) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(screen.x);
  e.motion.y = static_cast<Sint32>(screen.y);
  return e;
}

InputScript &InputScript::Event(const SDL_Event &e) {
  // A multimap puts a new entry after those with an equal key, which is what keeps events of one
  // frame in the order they were added.
  events_.emplace(frame_, e);
  return *this;
}

InputScript &InputScript::KeyDown(SDL_Keycode key) { return Event(MakeKey(key, true)); }
InputScript &InputScript::KeyUp(SDL_Keycode key) { return Event(MakeKey(key, false)); }

// Files both events directly, so frame_ stays put: At(10).Tap(k, 3) presses at 10, releases at 13,
// and the next builder still adds at 10. Counts below 1 are raised to 1, so press and release
// never share a frame.
InputScript &InputScript::Tap(SDL_Keycode key, int frames) {
  events_.emplace(frame_, MakeKey(key, true));
  events_.emplace(frame_ + std::max(1, frames), MakeKey(key, false));
  return *this;
}

InputScript &InputScript::FingerDown(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERDOWN, touch, finger, screen));
}
InputScript &InputScript::FingerMove(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERMOTION, touch, finger, screen));
}
InputScript &InputScript::FingerUp(std::int64_t finger, glm::vec2 screen, std::int64_t touch) {
  return Event(MakeFinger(SDL_FINGERUP, touch, finger, screen));
}
InputScript &InputScript::MouseDown(glm::vec2 screen) { return Event(MakeMouseButton(true, screen)); }
InputScript &InputScript::MouseMove(glm::vec2 screen) { return Event(MakeMouseMotion(screen)); }
InputScript &InputScript::MouseUp(glm::vec2 screen) { return Event(MakeMouseButton(false, screen)); }

InputScript &InputScript::FocusLost() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  return Event(e);
}

InputScript &InputScript::EnterBackground() {
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  return Event(e);
}

InputScript &InputScript::PadButton(int button, bool down) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return Event(e);
}

InputScript &InputScript::PadAxis(int axis, float value) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Clamping first keeps the product within Sint16: 0.5 gives 16383 and -1 gives -32767, so both
  // directions have the same reach.
  e.caxis.value = static_cast<Sint16>(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
  return Event(e);
}

namespace {

// A script longer than this (about 190 days at 60 frames a second) is a typing error; capping it keeps every
// frame sum (a tap's release) far from overflowing.
constexpr std::int64_t kLastFrame = 1'000'000'000;
// Together with kLastFrame this puts the latest possible release of a tap read from JSON at frame
// 1,001,000,000.
constexpr int kLongestTap = 1'000'000;
// Screen positions beyond this lie off any screen.
constexpr float kFarthest = 1.0e6f;

// A field whose value the script cannot use; the event is left out with this text.
struct BadValue {
  std::string why;
};

// A missing field gives the fallback, while a field that is present but unusable throws instead of
// being replaced. T follows from the fallback and the bounds, so they must share one type.
template <class T>
T NumberOr(const nlohmann::json &e, const char *key, T fallback, T lo, T hi) {
  const auto it = e.find(key);
  if (it == e.end()) return fallback;
  if (!it->is_number()) throw BadValue{"a value has the wrong type"};
  if (const std::optional<T> n = json::Number<T>(*it, lo, hi)) return *n;
  throw BadValue{fmt::format("\"{}\" must lie from {} to {}", key, lo, hi)};
}

// The field must exist, since operator[] on a const JSON object does not add missing keys. The
// readers meet this by asking for the key that selected them.
std::string TextOf(const nlohmann::json &e, const char *field) {
  return e[field].is_string() ? e[field].get<std::string>() : std::string();
}

SDL_Keycode KeyOf(const nlohmann::json &e, const char *field) {
  // SDL also answers SDLK_UNKNOWN for a name it doesn't know, so a wrong type and an unknown name
  // end in the same error.
  const SDL_Keycode k = e[field].is_string() ? SDL_GetKeyFromName(TextOf(e, field).c_str()) : SDLK_UNKNOWN;
  if (k == SDLK_UNKNOWN) throw BadValue{"unknown key"};
  return k;
}

// One reader per kind of event: each adds its event at the script's current frame, or throws BadValue.
void AddKey(InputScript &script, const nlohmann::json &e, glm::vec2) {
  const SDL_Keycode k = KeyOf(e, "key");
  // Without "down" the event is a press. A "down" that isn't a boolean makes value() throw a JSON
  // exception, which FromJson catches.
  e.value("down", true) ? script.KeyDown(k) : script.KeyUp(k);
}

void AddTap(InputScript &script, const nlohmann::json &e, glm::vec2) {
  const SDL_Keycode k = KeyOf(e, "tap");
  script.Tap(k, NumberOr(e, "frames", 1, 1, kLongestTap));
}

void AddFinger(InputScript &script, const nlohmann::json &e, glm::vec2 at) {
  const std::string phase = e.value("phase", std::string());
  // -1 stands for both a non-integer and a number out of range, so one check below rejects the
  // two; finger 0 is valid.
  const auto finger =
      e["finger"].is_number_integer()
          ? json::Number<std::int64_t>(e["finger"], 0, std::numeric_limits<std::int64_t>::max()).value_or(-1)
          : -1;
  if (finger < 0) throw BadValue{"\"finger\" must be a number"};
  if (phase == "down")
    script.FingerDown(finger, at);
  else if (phase == "move")
    script.FingerMove(finger, at);
  else if (phase == "up")
    script.FingerUp(finger, at);
  else
    throw BadValue{"\"phase\" must be down, move or up"};
}

void AddMouse(InputScript &script, const nlohmann::json &e, glm::vec2 at) {
  // An entry without "x" and "y" acts at (0, 0), the defaults FromJson fills in.
  const std::string what = TextOf(e, "mouse");
  if (what == "down")
    script.MouseDown(at);
  else if (what == "move")
    script.MouseMove(at);
  else if (what == "up")
    script.MouseUp(at);
  else
    throw BadValue{"\"mouse\" must be down, move or up"};
}

void AddPadButton(InputScript &script, const nlohmann::json &e, glm::vec2) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(TextOf(e, "pad").c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) throw BadValue{"unknown controller button"};
  script.PadButton(b, e.value("down", true));
}

void AddPadAxis(InputScript &script, const nlohmann::json &e, glm::vec2) {
  const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(TextOf(e, "axis").c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID) throw BadValue{"unknown controller axis"};
  // The wide limits refuse only absurd numbers; PadAxis does the real clamping, so a value of 3 is
  // accepted and plays as 1. A missing value centres the axis.
  script.PadAxis(a, NumberOr(e, "value", 0.0f, -kFarthest, kFarthest));
}

void AddFocus(InputScript &script, const nlohmann::json &e, glm::vec2) {
  const std::string what = TextOf(e, "focus");
  if (what == "lost")
    script.FocusLost();
  else if (what == "background")
    script.EnterBackground();
  else
    throw BadValue{"\"focus\" must be lost or background"};
}

// The kinds by the key that names them; an event holding several keys is of the first kind listed.
struct EventKind {
  const char *key;
  void (*add)(InputScript &script, const nlohmann::json &e, glm::vec2 at);
};
// Row order settles entries with several keys: one with both "key" and "tap" runs AddKey, and its
// "tap" is ignored. A new kind needs a reader and a row here, and the error text picks it up
// through KindKeys.
constexpr EventKind kEventKinds[] = {{"key", AddKey},     {"tap", AddTap},       {"finger", AddFinger},
                                     {"mouse", AddMouse}, {"pad", AddPadButton}, {"axis", AddPadAxis},
                                     {"focus", AddFocus}};

std::string KindKeys() {
  std::string keys;
  for (const EventKind &kind : kEventKinds) keys += (keys.empty() ? "" : ", ") + std::string(kind.key);
  return keys;
}

}  // namespace

// Returns nullptr only when the document as a whole is unusable. If each entry is faulty the
// result is still a script, with size 0.
std::shared_ptr<InputScript> InputScript::FromJson(std::string_view text, std::string_view sourceName) {
  nlohmann::json doc;
  if (!json::Parse(text, sourceName, doc)) return nullptr;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    log::Error("{0}: expected a JSON object with an \"events\" array", sourceName);
    return nullptr;
  }
  auto script = std::make_shared<InputScript>();
  std::size_t index = 0;
  for (const auto &e : doc["events"]) {
    // Counted before any check can skip the entry, so the number in the log is its position in the
    // array from 0, left-out entries included.
    const std::size_t n = index++;
    auto fail = [&](std::string_view why) { log::Error("{0}: event {1}: {2}; left out", sourceName, n, why); };
    // The order of the tests matters: contains() must succeed before the const operator[] may be
    // used.
    const auto frame = e.is_object() && e.contains("frame") && e["frame"].is_number_integer()
                           ? json::Number<std::int64_t>(e["frame"], 0, kLastFrame)
                           : std::nullopt;
    if (!frame) {
      fail(fmt::format("needs a \"frame\" number from 0 to {}", kLastFrame));
      continue;
    }
    // Must come before the reader runs, because the builders file events under the current frame.
    script->At(*frame);
    try {
      // Read for each kind of entry, so a bad "x" drops a key event too, though AddKey ignores the
      // position.
      const glm::vec2 at(NumberOr(e, "x", 0.0f, -kFarthest, kFarthest), NumberOr(e, "y", 0.0f, -kFarthest, kFarthest));
      const auto kind = std::find_if(std::begin(kEventKinds), std::end(kEventKinds),
                                     [&](const EventKind &k) { return e.contains(k.key); });
      if (kind == std::end(kEventKinds))
        fail("needs one of " + KindKeys());
      else
        kind->add(*script, e, at);
    } catch (const nlohmann::json::exception &) {
      fail("a value has the wrong type");
    } catch (const BadValue &bad) {
      fail(bad.why);
    }
  }
  return script;
}

std::shared_ptr<InputScript> InputScript::LoadFile(const std::string &path) {
  auto text = files::ReadText(path);
  if (!text) return nullptr;
  // The path doubles as the source name in log messages.
  return FromJson(*text, path);
}

// Gives copies and leaves the script unchanged, so a frame can be asked for again; a frame without
// events gives an empty vector.
std::vector<SDL_Event> InputScript::EventsAt(std::int64_t frame) const {
  std::vector<SDL_Event> out;
  auto [lo, hi] = events_.equal_range(frame);
  for (auto it = lo; it != hi; ++it) out.push_back(it->second);
  return out;
}

}  // namespace engine
