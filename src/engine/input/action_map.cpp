/*
 * Turns input values into Started, Performed and Cancelled callbacks, and builds the named actions
 * from a JSON document. Loading runs from LoadFile to LoadJson, which gets each action from Add
 * and has BindingParser turn its JSON bindings into ActionBinding records. At run time the owner
 * calls BeginFrame once a frame, then Update with the combined value of the bindings. Update
 * compares that value with the stored phase and value, and calls Fire only when something changed,
 * so those two fields are the memory between frames.
 */
#include "engine/input/action_map.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/json_record.h"
#include "engine/log.h"

namespace engine {

// ---- actions

int InputAction::OnPhase(ActionPhase phase, Callback fn) {
  // The filter is wrapped around fn and goes into the same list as the unfiltered callbacks, so
  // the returned id works with RemoveCallback like any other.
  return AddCallback([phase, fn = std::move(fn)](const ActionContext& c) {
    if (c.phase == phase) fn(c);
  });
}

void InputAction::ClearCallbacks() { callbacks_.Clear(); }

// Sets phase_ before the callbacks run, so a handler that asks the action itself sees the same
// phase as in its context. An exception ends only the callback that threw it: it is logged here
// and does not unwind into Update or Reset.
void InputAction::Fire(ActionPhase phase) {
  phase_ = phase;
  const ActionContext ctx{this, phase, value_};
  callbacks_.ForEach([&](const Callback& fn) {
    try {
      fn(ctx);
    } catch (const std::exception& ex) {
      log::Error("Input action {0}: a callback threw: {1}", name_, ex.what());
    } catch (...) {
      log::Error("Input action {0}: a callback threw an unknown exception", name_);
    }
  });
}

void InputAction::Update(glm::vec2 value) {
  const bool active = phase_ == ActionPhase::Started || phase_ == ActionPhase::Performed;
  // A button looks at x alone and needs more than half: an axis value of 0.4 leaves it up, 0.6
  // presses it. A vector is on for any non-zero component, since dead zones were applied before
  // this call.
  const bool on = type_ == ActionType::Button ? value.x > 0.5f : (value.x != 0.0f || value.y != 0.0f);
  // Flattening to exactly 1 or 0 keeps a held button quiet: an axis moving from 0.6 to 0.8 gives
  // (1, 0) both times, so no further Performed follows.
  if (type_ == ActionType::Button) value = on ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f);
  if (on && !active) {
    value_ = value;
    pressedFrame_ = true;
    Fire(ActionPhase::Started);
    Fire(ActionPhase::Performed);
  } else if (on && active) {
    if (value != value_) {
      value_ = value;
      Fire(ActionPhase::Performed);
    }
  } else if (!on && active) {
    // Zeroed before Fire, so Cancelled callbacks read (0, 0) and not the last held value.
    value_ = {0.0f, 0.0f};
    releasedFrame_ = true;
    Fire(ActionPhase::Cancelled);
    // Cancelled lasts only while the callbacks run; between updates a released action is Waiting.
    phase_ = ActionPhase::Waiting;
  }
}

void InputAction::Reset() {
  // An action that is not pressed goes back to Waiting silently, so a second Reset in a row calls
  // nobody.
  if (isPressed()) {
    value_ = {0.0f, 0.0f};
    Fire(ActionPhase::Cancelled);
  }
  phase_ = ActionPhase::Waiting;
  value_ = {0.0f, 0.0f};
}

// ---- the map

InputAction& ActionMap::Add(std::string name, ActionType type) {
  // Asking again for the same name and type returns the existing action with its callbacks and
  // bindings. A different type destroys the old action and makes a new one, so pointers and
  // references to the old one must not be kept.
  if (InputAction* existing = Find(name)) {
    if (existing->type() == type) return *existing;
    std::erase_if(actions_, [&](const auto& a) { return a.get() == existing; });
  }
  // Each action sits in its own allocation, so references handed out earlier stay valid when the
  // vector grows.
  actions_.push_back(std::make_unique<InputAction>(std::move(name), type));
  return *actions_.back();
}

InputAction* ActionMap::Find(std::string_view name) const {
  for (const auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

namespace {

// Parses the bindings of one action. Fail logs with the source and action name and clears ok,
// which stays false from then on, so one bad binding marks the whole action while its good
// bindings are still used.
struct BindingParser {
  std::string_view source;
  std::string action;
  bool ok = true;

  void Fail(const std::string& what) {
    log::Error("{0}: action '{1}': {2}", source, action, what);
    ok = false;
  }

  std::optional<SDL_Keycode> Key(const nlohmann::json& v) {
    if (!v.is_string()) {
      Fail("a key name must be a string");
      return std::nullopt;
    }
    const std::string name = v.get<std::string>();
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) {
      Fail("unknown key '" + name + "' (use SDL key names such as \"W\", \"Space\", \"Left Shift\")");
      return std::nullopt;
    }
    return k;
  }

  std::optional<int> PadButton(const std::string& name) {
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
      Fail("unknown controller button '" + name +
           "' (use \"a\", \"b\", \"x\", \"y\", \"leftshoulder\", \"dpup\", ...)");
      return std::nullopt;
    }
    return static_cast<int>(b);
  }

  // Looks for "key", then "composite", then "gamepad", and the first one present decides: a
  // binding holding both "key" and "gamepad" becomes a key binding. Returns nullopt after
  // reporting any problem.
  std::optional<ActionBinding> Parse(const nlohmann::json& b, ActionType type) {
    ActionBinding out;
    if (!b.is_object()) {
      Fail("each binding must be an object");
      return std::nullopt;
    }
    if (b.contains("deadzone")) {
      const std::optional<float> deadZone =
          json::Number<float>(b["deadzone"], std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
      if (!deadZone) {
        Fail("\"deadzone\" must be a number");
        return std::nullopt;
      }
      // The upper limit keeps 1 - deadZone at 0.05 or more, which the stick rescaling divides by.
      // A value of 1.2 becomes 0.95, and -1 becomes 0.
      out.deadZone = std::clamp(*deadZone, 0.0f, 0.95f);
    }
    if (b.contains("key")) {
      auto k = Key(b["key"]);
      if (!k) return std::nullopt;
      out.kind = ActionBinding::Kind::Key;
      out.key = *k;
      return out;
    }
    if (b.contains("composite")) {
      const auto& c = b["composite"];
      const bool pad = b.value("device", std::string("keyboard")) == "gamepad";
      if (!c.is_object() || !c.contains("up") || !c.contains("down") || !c.contains("left") || !c.contains("right")) {
        Fail("a composite needs \"up\", \"down\", \"left\" and \"right\"");
        return std::nullopt;
      }
      out.kind = pad ? ActionBinding::Kind::GamepadComposite : ActionBinding::Kind::KeyComposite;
      // The slots and the names share one order, so index i reads the name and fills the field of
      // the same direction.
      int* slots[4] = {&out.up, &out.down, &out.left, &out.right};
      const char* names[4] = {"up", "down", "left", "right"};
      for (int i = 0; i < 4; ++i) {
        if (pad) {
          if (!c[names[i]].is_string()) {
            Fail("a controller button name must be a string");
            return std::nullopt;
          }
          auto btn = PadButton(c[names[i]].get<std::string>());
          if (!btn) return std::nullopt;
          *slots[i] = *btn;
        } else {
          auto k = Key(c[names[i]]);
          if (!k) return std::nullopt;
          *slots[i] = static_cast<int>(*k);
        }
      }
      return out;
    }
    if (b.contains("gamepad")) {
      if (!b["gamepad"].is_string()) {
        Fail("\"gamepad\" must be a string");
        return std::nullopt;
      }
      const std::string name = b["gamepad"].get<std::string>();
      // Only a vector action takes the whole stick. For a button action "leftstick" falls through
      // to the button lookup, where SDL uses that name for pressing the stick in.
      if (type == ActionType::Vector2 && (name == "leftstick" || name == "rightstick")) {
        out.kind = ActionBinding::Kind::GamepadStick;
        out.stick = name == "leftstick" ? 0 : 1;
        return out;
      }
      // Axis names are tried before button names, and only a name that is neither is reported, by
      // PadButton.
      SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
      if (axis != SDL_CONTROLLER_AXIS_INVALID) {
        out.kind = ActionBinding::Kind::GamepadAxis;
        out.axis = static_cast<int>(axis);
        return out;
      }
      auto btn = PadButton(name);
      if (!btn) return std::nullopt;
      out.kind = ActionBinding::Kind::GamepadButton;
      out.button = *btn;
      return out;
    }
    Fail("a binding needs \"key\", \"composite\" or \"gamepad\"");
    return std::nullopt;
  }
};

}  // namespace

bool ActionMap::LoadJson(std::string_view jsonText, std::string_view sourceName) {
  nlohmann::json doc;
  if (!json::Parse(jsonText, sourceName, doc)) return false;
  if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
    log::Error("{0}: expected an object with an \"actions\" array", sourceName);
    return false;
  }
  bool ok = true;
  for (const auto& a : doc["actions"]) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
      log::Error("{0}: every action needs a \"name\"", sourceName);
      ok = false;
      continue;
    }
    BindingParser parser{sourceName, a["name"].get<std::string>()};
    const std::string typeName = a.value("type", std::string("button"));
    if (typeName != "button" && typeName != "vector2") {
      parser.Fail("unknown type '" + typeName + "' (use \"button\" or \"vector2\")");
      ok = false;
      continue;
    }
    const ActionType type = typeName == "button" ? ActionType::Button : ActionType::Vector2;
    InputAction& action = Add(parser.action, type);
    // Loading a document again replaces the bindings of the actions it names instead of adding to
    // them; actions it does not name keep theirs.
    action.bindings().clear();
    if (a.contains("bindings") && a["bindings"].is_array()) {
      for (const auto& b : a["bindings"])
        if (auto binding = parser.Parse(b, type)) action.bindings().push_back(*binding);
    }
    ok = ok && parser.ok;
  }
  return ok;
}

bool ActionMap::LoadFile(const std::string& path) {
  const std::string full = std::filesystem::path(path).is_absolute() ? path : files::AssetPath(path);
  auto text = files::ReadText(full);
  if (!text) return false;
  return LoadJson(*text, full);
}

}  // namespace engine
