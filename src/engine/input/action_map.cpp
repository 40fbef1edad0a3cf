/*
 * Turns the combined value of an action's bindings into phase callbacks, and builds the set of
 * actions from a JSON document. Update compares each new value with the last and calls Fire only
 * when the state or value has changed. Loading has two steps: BindingParser reads the document
 * into plain records, and LoadJson moves those into the map only once the whole document, unknown
 * keys included, has been accepted.
 */
#include "engine/input/action_map.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/files.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"

namespace engine {

// ---- actions

int InputAction::OnPhase(ActionPhase phase, Callback fn) {
  return AddCallback([phase, fn = std::move(fn)](const ActionContext& c) {
    if (c.phase == phase) fn(c);
  });
}

void InputAction::ClearCallbacks() { callbacks_.Clear(); }

// The phase is stored before the callbacks run, so one that asks the action itself sees the phase
// its context carries.
void InputAction::Fire(ActionPhase phase) {
  phase_ = phase;
  const ActionContext ctx{this, phase, value_};
  callbacks_.ForEach([&](const Callback& fn) {
    // Caught around each callback, so one that throws neither stops the later ones nor leaves
    // Update half done.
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
  // A button needs x above one half, so a stick axis at 0.4, or one pushed the negative way, does
  // not press it. A vector is on as soon as either part is not zero.
  const bool on = type_ == ActionType::Button ? value.x > 0.5f : (value.x != 0.0f || value.y != 0.0f);
  // Flattened so that a held button whose source drifts from 0.6 to 0.9 compares equal below and
  // fires no second Performed.
  if (type_ == ActionType::Button) value = on ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.0f);
  if (on && !active) {
    value_ = value;
    pressedFrame_ = true;
    Fire(ActionPhase::Started);
    Fire(ActionPhase::Performed);
  } else if (on && active) {
    // A vector going (0, 0), (0, 1), (1, 0), (1, 0) fires Started and Performed, then Performed,
    // then nothing.
    if (value != value_) {
      value_ = value;
      Fire(ActionPhase::Performed);
    }
  } else if (!on && active) {
    value_ = {0.0f, 0.0f};
    releasedFrame_ = true;
    Fire(ActionPhase::Cancelled);
    // Cancelled lasts only while its callbacks run; between frames a released action rests at
    // Waiting.
    phase_ = ActionPhase::Waiting;
  }
}

// Lets go without looking at the sources, so one that is still held makes the next Update start
// the action again.
void InputAction::Reset() {
  if (isPressed()) {
    // Zeroed first, so Cancelled callbacks read (0, 0) as they do after an ordinary release.
    value_ = {0.0f, 0.0f};
    Fire(ActionPhase::Cancelled);
  }
  phase_ = ActionPhase::Waiting;
  value_ = {0.0f, 0.0f};
}

// ---- the map

InputAction& ActionMap::Add(std::string name, ActionType type) {
  // Keeps names unique. The same name and type give back the existing action with its callbacks
  // and bindings; another type destroys that action along with both, and pointers to it end there.
  if (InputAction* existing = Find(name)) {
    if (existing->type() == type) return *existing;
    std::erase_if(actions_, [&](const auto& a) { return a.get() == existing; });
  }
  // Each action has its own allocation, so references handed out earlier survive the list growing.
  actions_.push_back(std::make_unique<InputAction>(std::move(name), type));
  return *actions_.back();
}

InputAction* ActionMap::Find(std::string_view name) const {
  for (const auto& a : actions_)
    if (a->name() == name) return a.get();
  return nullptr;
}

namespace {

// Reads a bindings document whole before anything changes: the first field it cannot use stops it with that
// field's path and what is wrong, so a damaged file is told once and the actions keep the bindings they had.
struct BindingParser {
  std::string path;                  // of the value being read, "actions[2].bindings[0]"
  std::string what;                  // empty while all is well
  std::vector<std::string> unknown;  // keys nothing read, with their paths

  // Keeps the first failure and ignores later ones. Path grows from the object being read to the
  // field at fault: "actions[2].bindings[0]" with "device" becomes
  // "actions[2].bindings[0].device". An empty field blames the object itself.
  bool Fail(std::string field, std::string why) {
    if (what.empty()) {
      path = field.empty() ? path : path + "." + field;
      what = std::move(why);
    }
    return false;
  }

  // Has three outcomes: nullopt for a value that is not a string, with the failure recorded; an
  // empty string for an absent field; otherwise the text. The caller decides whether empty
  // matters: Action refuses an empty name but takes an empty type as a button.
  std::optional<std::string> Name(json::KeyedObject& object, const char* field) {
    const nlohmann::json* it = object.Find(field);
    if (!it) return std::string();
    if (!it->is_string()) {
      Fail(field, "must be a name in quotes");
      return std::nullopt;
    }
    return it->get<std::string>();
  }

  std::optional<SDL_Keycode> Key(const nlohmann::json& v, std::string field) {
    if (!v.is_string()) {
      Fail(std::move(field), "must be a key name in quotes");
      return std::nullopt;
    }
    const std::string name = v.get<std::string>();
    SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) {
      Fail(std::move(field),
           "names an unknown key '" + name + "' (use SDL key names such as \"W\", \"Space\", \"Left Shift\")");
      return std::nullopt;
    }
    return k;
  }

  std::optional<int> PadButton(const nlohmann::json& v, std::string field) {
    if (!v.is_string()) {
      Fail(std::move(field), "must be a controller button name in quotes");
      return std::nullopt;
    }
    const std::string name = v.get<std::string>();
    SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) {
      Fail(std::move(field), "names an unknown controller button '" + name +
                                 "' (use \"a\", \"b\", \"x\", \"y\", \"leftshoulder\", \"dpup\", ...)");
      return std::nullopt;
    }
    return static_cast<int>(b);
  }

  std::optional<ActionBinding> Composite(json::KeyedObject& b, const nlohmann::json& c) {
    ActionBinding out;
    const std::optional<std::string> device = Name(b, "device");
    if (!device) return std::nullopt;
    if (!device->empty() && *device != "keyboard" && *device != "gamepad") {
      Fail("device", "must be \"keyboard\" or \"gamepad\"");
      return std::nullopt;
    }
    const bool pad = *device == "gamepad";
    // Tested up front because the loop below dereferences what Find returns without a check.
    if (!c.is_object() || !c.contains("up") || !c.contains("down") || !c.contains("left") || !c.contains("right")) {
      Fail("composite", "needs \"up\", \"down\", \"left\" and \"right\"");
      return std::nullopt;
    }
    json::KeyedObject directions(c, path + ".composite");
    out.kind = pad ? ActionBinding::Kind::GamepadComposite : ActionBinding::Kind::KeyComposite;
    // Slots and names share one order, so index i ties a JSON direction to its field. Keycodes and
    // button numbers go into the same int fields, and kind tells them apart.
    int* slots[4] = {&out.up, &out.down, &out.left, &out.right};
    const char* names[4] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) {
      const std::string field = std::string("composite.") + names[i];
      const nlohmann::json& direction = *directions.Find(names[i]);
      if (pad) {
        const std::optional<int> button = PadButton(direction, field);
        if (!button) return std::nullopt;
        *slots[i] = *button;
      } else {
        const std::optional<SDL_Keycode> key = Key(direction, field);
        if (!key) return std::nullopt;
        *slots[i] = static_cast<int>(*key);
      }
    }
    directions.GatherUnasked(unknown);
    return out;
  }

  std::optional<ActionBinding> Gamepad(const nlohmann::json& v, ActionType type) {
    ActionBinding out;
    if (!v.is_string()) {
      Fail("gamepad", "must be a controller button, axis or stick name in quotes");
      return std::nullopt;
    }
    const std::string name = v.get<std::string>();
    // Only a vector action reads these names as whole sticks. For a button action "leftstick"
    // falls through to the button lookup, where SDL knows it as the stick's click.
    if (type == ActionType::Vector2 && (name == "leftstick" || name == "rightstick")) {
      out.kind = ActionBinding::Kind::GamepadStick;
      out.stick = name == "leftstick" ? 0 : 1;
      return out;
    }
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID) {
      out.kind = ActionBinding::Kind::GamepadAxis;
      out.axis = static_cast<int>(axis);
      return out;
    }
    const std::optional<int> button = PadButton(v, "gamepad");
    if (!button) return std::nullopt;
    out.kind = ActionBinding::Kind::GamepadButton;
    out.button = *button;
    return out;
  }

  std::optional<ActionBinding> Binding(const nlohmann::json& b, ActionType type) {
    if (!b.is_object()) {
      Fail("", "must be an object");
      return std::nullopt;
    }
    std::optional<ActionBinding> out;
    // One kind of binding each: the first present of these is the one read.
    json::KeyedObject keys(b, path);
    // A second kind in the same object is not asked for, so it ends up among the unknown keys.
    if (const nlohmann::json* key = keys.Find("key")) {
      if (const std::optional<SDL_Keycode> k = Key(*key, "key")) {
        out.emplace();
        out->key = *k;
      }
    } else if (const nlohmann::json* composite = keys.Find("composite")) {
      out = Composite(keys, *composite);
    } else if (const nlohmann::json* gamepad = keys.Find("gamepad")) {
      out = Gamepad(*gamepad, type);
    } else {
      Fail("", "needs \"key\", \"composite\" or \"gamepad\"");
    }
    if (const nlohmann::json* deadzone = out ? keys.Find("deadzone") : nullptr) {
      const std::optional<float> deadZone = json::Number<float>(*deadzone, 0.0f, 1.0f);
      if (!deadZone) {
        Fail("deadzone", "must be a number from 0 to 1");
        return std::nullopt;
      }
      // Capped because the stick reading divides by 1 minus the dead zone: 0.95 leaves a divisor
      // of 0.05, where 1 would leave 0.
      out->deadZone = std::min(*deadZone, 0.95f);
    }
    if (out) keys.GatherUnasked(unknown);
    return out;
  }

  struct Parsed {
    std::string name;
    ActionType type;
    std::vector<ActionBinding> bindings;
  };

  std::optional<Parsed> Action(const nlohmann::json& a) {
    if (!a.is_object()) {
      Fail("", "must be an object");
      return std::nullopt;
    }
    json::KeyedObject keys(a, path);
    const std::optional<std::string> name = Name(keys, "name");
    if (!name) return std::nullopt;
    if (name->empty()) {
      Fail("name", "is missing: every action needs a \"name\"");
      return std::nullopt;
    }
    const std::optional<std::string> typeName = Name(keys, "type");
    if (!typeName) return std::nullopt;
    if (!typeName->empty() && *typeName != "button" && *typeName != "vector2") {
      Fail("type", "names an unknown type '" + *typeName + "' (use \"button\" or \"vector2\")");
      return std::nullopt;
    }
    Parsed out{*name, *typeName == "vector2" ? ActionType::Vector2 : ActionType::Button, {}};
    const nlohmann::json* list = keys.Find("bindings");
    // Has to follow the last Find on this object, or a key still to be read would count as
    // unknown.
    keys.GatherUnasked(unknown);
    // An action without a list is valid, and loading it empties the bindings that action had.
    if (!list) return out;
    if (!list->is_array()) {
      Fail("bindings", "must be a list");
      return std::nullopt;
    }
    // The loop overwrites path for each binding, so the action's own path is kept to build the
    // next one from.
    const std::string actionPath = path;
    for (std::size_t i = 0; i < list->size(); ++i) {
      path = fmt::format("{}.bindings[{}]", actionPath, i);
      const std::optional<ActionBinding> binding = Binding((*list)[i], out.type);
      if (!binding) return std::nullopt;
      out.bindings.push_back(*binding);
    }
    return out;
  }
};

}  // namespace

bool ActionMap::LoadJson(std::string_view jsonText, std::string_view sourceName, json::UnknownKeys unknownKeys) {
  nlohmann::json doc;
  if (!json::Parse(jsonText, sourceName, doc)) return false;
  // The contains test comes first because operator[] on a non-const nlohmann object inserts a null
  // for a missing key.
  if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
    log::Error("Could not read {0}: expected an object with an \"actions\" list; the key bindings stay as they were",
               sourceName);
    return false;
  }
  const nlohmann::json& list = doc["actions"];
  BindingParser parser;
  std::vector<BindingParser::Parsed> parsed;
  for (std::size_t i = 0; i < list.size() && parser.what.empty(); ++i) {
    parser.path = fmt::format("actions[{}]", i);
    if (auto action = parser.Action(list[i])) parsed.push_back(std::move(*action));
  }
  if (!parser.what.empty()) {
    log::Error("Could not read {0}: \"{1}\" {2}; the key bindings stay as they were", sourceName, parser.path,
               parser.what);
    return false;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "actions") parser.unknown.push_back(key);
  // Settled before the first Add, since a refusal has to leave the map untouched.
  if (!json::ReportUnknownKeys(sourceName, parser.unknown, unknownKeys)) return false;
  // An action of the same type keeps its callbacks and gets the new bindings; actions the document
  // does not name stay as they are. If a name appears twice with one type, the later bindings win.
  for (BindingParser::Parsed& p : parsed) Add(std::move(p.name), p.type).bindings() = std::move(p.bindings);
  return true;
}

bool ActionMap::LoadFile(const std::string& path, json::UnknownKeys unknownKeys) {
  const std::string full = std::filesystem::path(path).is_absolute() ? path : files::AssetPath(path);
  auto text = files::ReadText(full);
  if (!text) return false;
  return LoadJson(*text, full, unknownKeys);
}

}  // namespace engine
