/*
 * Turns the player's settings into JSON text and back, and keeps the running game in step with
 * them. Load reads the file once and applies it; after that, edits go through Change, which clamps
 * the values, applies them and then writes the file. ApplyControls rebuilds each action's bindings
 * from remembered defaults plus the player's remaps, and KeyOf and PadButtonOf read the result
 * back from the live action map. The remapping calls depend on Load having run, so they call it
 * themselves.
 */
#include "engine/settings/settings.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/data/damaged_copy.h"
#include "engine/object/engine.h"
#include "engine/data/files.h"
#include "engine/input/button_names.h"
#include "engine/input/input.h"
#include "engine/data/json_record.h"
#include "engine/base/log.h"
#include "engine/render/render_service.h"
#include "engine/data/texts.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the first failure met while the JSON is read. The checks return false through Fail, so
// they can be chained with && and reading stops at the first bad entry.
struct Reader {
  std::string why;
  bool Fail(std::string what) {
    if (why.empty()) why = std::move(what);
    return false;
  }
  bool Number(const Json& j, const char* key, float lo, float hi, float& out) {
    // A missing entry is no error: `out` keeps its default, so a file with fewer entries still
    // loads.
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_number()) return Fail(fmt::format("\"{}\" must be a number", key));
    const double d = v.get<double>();
    if (!std::isfinite(d)) return Fail(fmt::format("\"{}\" must be a finite number", key));
    // Clamped as a double: a float cannot hold every finite number a file may give (1e300).
    out = static_cast<float>(std::clamp(d, static_cast<double>(lo), static_cast<double>(hi)));
    return true;
  }
  // Entries go into `out` one at a time, so a failure part-way leaves the earlier ones there;
  // SettingsFromJson drops its whole Settings in that case.
  template <class T, class Parse>
  bool Names(const Json& j, const char* key, std::map<std::string, T>& out, Parse parse) {
    if (!j.contains(key)) return true;
    const Json& v = j[key];
    if (!v.is_object()) return Fail(fmt::format("\"{}\" must be an object of action names", key));
    for (const auto& [action, name] : v.items()) {
      if (!name.is_string()) return Fail(fmt::format("\"{}\".\"{}\" must be a name", key, action));
      const std::string text = name.template get<std::string>();
      const std::optional<T> value = parse(text);
      if (!value) return Fail(fmt::format("\"{}\".\"{}\": unknown name '{}'", key, action, text));
      out[action] = *value;
    }
    return true;
  }
};

// An empty name is "nothing": the player's key went to another action.
std::optional<SDL_Keycode> KeyFromName(const std::string& name) {
  if (name.empty()) return SDLK_UNKNOWN;
  const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  // SDL answers SDLK_UNKNOWN for a name it does not know. That must become a failure here, or a
  // misspelt key would read as one left empty on purpose.
  return k == SDLK_UNKNOWN ? std::nullopt : std::optional<SDL_Keycode>(k);
}

std::optional<int> ButtonFromName(const std::string& name) {
  // -1 means no button; ApplyControls removes the binding for a negative value.
  if (name.empty()) return -1;
  const int b = PadButtonFromName(name);
  return b < 0 ? std::nullopt : std::optional<int>(b);
}

// Numbers are written as the shortest decimal that reads back the same float.
double Exact(float v) { return std::stod(fmt::format("{}", v)); }

// The pointer leads into the action's own binding list, so it holds only until that list changes.
template <class Pred>
ActionBinding* FirstBinding(InputAction& action, Pred pred) {
  for (ActionBinding& b : action.bindings())
    if (pred(b)) return &b;
  return nullptr;
}

bool IsKey(const ActionBinding& b) { return b.kind == ActionBinding::Kind::Key; }
/// A controller button, or a trigger pressed as one.
bool IsPadButton(const ActionBinding& b) {
  // An axis without a trigger code does not match, so Rebind passes over it.
  return b.kind == ActionBinding::Kind::GamepadButton ||
         (b.kind == ActionBinding::Kind::GamepadAxis && TriggerButtonOf(b.axis) >= 0);
}
// A trigger counts as pressed past half its travel.
constexpr float kTriggerPress = 0.5f;

/// Sets the first binding of a kind (adding one if there is none), or removes it when `keep` is false.
template <class Pred, class Set>
void Rebind(InputAction& action, Pred pred, bool keep, Set set) {
  std::vector<ActionBinding>& list = action.bindings();
  // A match is changed in place, which keeps it ahead of further bindings of its kind, so KeyOf
  // and PadButtonOf find the new one first. Those further bindings are left alone.
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (!keep) {
    if (it != list.end()) list.erase(it);
    return;
  }
  if (it != list.end()) {
    set(*it);
    return;
  }
  ActionBinding b;
  set(b);
  list.push_back(b);
}

const char* TouchControlsName(TouchControlsMode mode) {
  switch (mode) {
    case TouchControlsMode::Shown: return "on";
    case TouchControlsMode::Hidden: return "off";
    case TouchControlsMode::Auto: break;
  }
  return "auto";
}

// Compares against TouchControlsName, so reading and writing share one spelling. A new mode must
// join this list too, or its written name would not be read back.
std::optional<TouchControlsMode> TouchControlsFromName(std::string_view name) {
  for (TouchControlsMode m : {TouchControlsMode::Auto, TouchControlsMode::Shown, TouchControlsMode::Hidden})
    if (name == TouchControlsName(m)) return m;
  return std::nullopt;
}

}  // namespace

std::string SettingsToJson(const Settings& s) {
  Json j;
  // 0.7f goes out as 0.7; widened straight to a double it would show as 0.699999988079071.
  j["musicVolume"] = Exact(s.musicVolume);
  j["effectsVolume"] = Exact(s.effectsVolume);
  j["uiScale"] = Exact(s.uiScale);
  j["fullscreen"] = s.fullscreen;
  j["touchControls"] = TouchControlsName(s.touchControls);
  if (!s.language.empty()) j["language"] = s.language;
  Json keys = Json::object(), pad = Json::object();
  // An unbound action is still written, with an empty name: leaving it out would bring its default
  // key back at the next start.
  for (const auto& [action, key] : s.keys) keys[action] = key == SDLK_UNKNOWN ? "" : SDL_GetKeyName(key);
  for (const auto& [action, button] : s.padButtons) {
    pad[action] = PadButtonName(button);
  }
  j["keys"] = std::move(keys);
  j["padButtons"] = std::move(pad);
  return j.dump(4) + "\n";
}

// Fills a local Settings, so a text that fails half-way hands nothing to the caller. Entries with
// other names are ignored, and SettingsToJson does not write them back.
std::optional<Settings> SettingsFromJson(std::string_view text, std::string* why) {
  Reader r;
  Settings s;
  Json j;
  bool ok = true;
  if (std::optional<std::string> unparsed = json::ParseText(text, j)) {
    ok = r.Fail(*unparsed);
  } else if (!j.is_object()) {
    ok = r.Fail("it is not a JSON object");
  } else {
    // A number outside its range is accepted and clamped: a musicVolume of 1.7 becomes 1.0. A
    // wrong type ends the chain.
    ok = r.Number(j, "musicVolume", 0.0f, 1.0f, s.musicVolume) &&
         r.Number(j, "effectsVolume", 0.0f, 1.0f, s.effectsVolume) &&
         r.Number(j, "uiScale", Settings::kMinUiScale, Settings::kMaxUiScale, s.uiScale);
    if (ok && j.contains("fullscreen")) {
      if (j["fullscreen"].is_boolean())
        s.fullscreen = j["fullscreen"].get<bool>();
      else
        ok = r.Fail("\"fullscreen\" must be true or false");
    }
    if (ok && j.contains("touchControls")) {
      const Json& v = j["touchControls"];
      const std::optional<TouchControlsMode> mode =
          v.is_string() ? TouchControlsFromName(v.get<std::string>()) : std::nullopt;
      if (mode)
        s.touchControls = *mode;
      else
        ok = r.Fail("\"touchControls\" must be \"auto\", \"on\" or \"off\"");
    }
    if (ok && j.contains("language")) {
      if (j["language"].is_string() && LanguageFromCode(j["language"].get<std::string>()))
        s.language = j["language"].get<std::string>();
      else
        ok = r.Fail("\"language\" must be \"zh\" or \"en\"");
    }
    ok = ok && r.Names(j, "keys", s.keys, KeyFromName) && r.Names(j, "padButtons", s.padButtons, ButtonFromName);
  }
  if (!ok) {
    if (why) *why = r.why;
    return std::nullopt;
  }
  return s;
}

std::string SettingsService::path() const { return files::DataPath(kFileName); }

void SettingsService::Load() {
  if (loaded_) return;
  // Set before Apply runs, so a call to current() from there would return instead of loading
  // again.
  loaded_ = true;
  const std::string file = path();
  if (files::Exists(file)) {
    // This reason stands when ReadText gives nothing; a parse failure replaces it with the
    // parser's own.
    std::string why = "it cannot be read";
    const std::optional<std::string> text = files::ReadText(file);
    std::optional<Settings> read = text ? SettingsFromJson(*text, &why) : std::nullopt;
    if (read) {
      settings_ = std::move(*read);
    } else {
      damaged_ = true;
      log::Warning(
          "The settings file {0} is damaged ({1}); the game uses the default settings and leaves the file "
          "as it is until a setting is changed",
          file, why);
    }
  }
  // Runs for a missing or damaged file too, so the defaults reach audio, input and the window.
  Apply();
}

const Settings& SettingsService::current() {
  Load();
  return settings_;
}

bool SettingsService::Change(const std::function<void(Settings&)>& edit) {
  // Without this, an edit made before the first load would start from the defaults and overwrite
  // the choices in the file.
  Load();
  edit(settings_);
  // `edit` may set any value, so the ranges the parser enforces are restored before anything is
  // applied or written.
  settings_.musicVolume = std::clamp(settings_.musicVolume, 0.0f, 1.0f);
  settings_.effectsVolume = std::clamp(settings_.effectsVolume, 0.0f, 1.0f);
  settings_.uiScale = std::clamp(settings_.uiScale, Settings::kMinUiScale, Settings::kMaxUiScale);
  Apply();
  const std::string file = path();
  if (damaged_ && files::Exists(file)) {
    // The player chose new settings: the old file is kept aside for whoever wants to know what broke it, and
    // stays where it is while no copy can be made.
    if (files::KeepDamagedCopy(file, files::ReadText(file)).path.empty()) return false;
  }
  if (!files::WriteText(file, SettingsToJson(settings_))) return false;
  // Cleared only after a successful write; otherwise the next Change goes through the copy step
  // again.
  damaged_ = false;
  return true;
}

void SettingsService::Apply() {
  Audio& audio = Engine::Get().service<Audio>();
  audio.SetBusVolume(AudioBus::Music, settings_.musicVolume);
  audio.SetBusVolume(AudioBus::Effects, settings_.effectsVolume);
  Canvas::SetUserScale(settings_.uiScale);
  // The render service or its backend may be absent; the full-screen choice is then skipped until
  // a later Apply.
  if (auto* render = Engine::Get().findService<RenderService>())
    if (RenderBackend* backend = render->backend()) backend->SetFullscreen(settings_.fullscreen);
  Engine::Get().service<TouchUse>().SetMode(settings_.touchControls);
  ApplyControls();
  Texts::Get().Choose(LanguageFromCode(settings_.language));
}

void SettingsService::ApplyControls() {
  for (const auto& action : Input::actions().actions()) {
    // The bindings are copied only the first time an action name is seen. Every later pass puts
    // that copy back before laying the remaps over it, so a remap dropped from the settings
    // returns to its default, and changes made to the list elsewhere are lost.
    auto [it, fresh] = defaults_.try_emplace(action->name(), action->bindings());
    if (!fresh) action->bindings() = it->second;
    if (auto key = settings_.keys.find(action->name()); key != settings_.keys.end())
      Rebind(*action, IsKey, key->second != SDLK_UNKNOWN, [&](ActionBinding& b) {
        b.kind = ActionBinding::Kind::Key;
        b.key = key->second;
      });
    if (auto pad = settings_.padButtons.find(action->name()); pad != settings_.padButtons.end())
      Rebind(*action, IsPadButton, pad->second >= 0, [&](ActionBinding& b) {
        // A trigger is stored in the settings as a button code but has to be bound as an axis;
        // TriggerAxisOf is negative for codes that are not triggers.
        if (const int trigger = TriggerAxisOf(pad->second); trigger >= 0) {
          b.kind = ActionBinding::Kind::GamepadAxis;
          b.axis = trigger;
          b.deadZone = kTriggerPress;
        } else {
          b.kind = ActionBinding::Kind::GamepadButton;
          b.button = pad->second;
        }
      });
  }
}

// Reads the live action map and not the settings, so it also answers for actions the player never
// remapped.
SDL_Keycode SettingsService::KeyOf(std::string_view name) {
  InputAction* action = Input::Action(name);
  const ActionBinding* b = action ? FirstBinding(*action, IsKey) : nullptr;
  return b ? b->key : SDLK_UNKNOWN;
}

int SettingsService::PadButtonOf(std::string_view name) {
  InputAction* action = Input::Action(name);
  const ActionBinding* b = action ? FirstBinding(*action, IsPadButton) : nullptr;
  if (!b) return -1;
  // Triggers go back to their button codes, so the result can be compared with a stored button or
  // saved as one.
  return b->kind == ActionBinding::Kind::GamepadAxis ? TriggerButtonOf(b->axis) : b->button;
}

bool SettingsService::RemapKey(const std::string& action, SDL_Keycode key, const std::vector<std::string>& peers) {
  Load();
  // Taken before the edit, and after Load has put the player's keys on the action map.
  const SDL_Keycode old = KeyOf(action);
  return Change([&](Settings& s) {
    // Change applies only after the edit, so KeyOf still sees the old bindings here. With attack
    // on J and jump on K, giving attack K moves jump to J. If attack had no key, jump ends up with
    // none.
    for (const std::string& peer : peers)
      if (peer != action && KeyOf(peer) == key) s.keys[peer] = old;
    s.keys[action] = key;
  });
}

bool SettingsService::RemapPadButton(const std::string& action, int button, const std::vector<std::string>& peers) {
  Load();
  const int old = PadButtonOf(action);
  return Change([&](Settings& s) {
    for (const std::string& peer : peers)
      if (peer != action && PadButtonOf(peer) == button) s.padButtons[peer] = old;
    s.padButtons[action] = button;
  });
}

bool SettingsService::ResetControls() {
  // Empty maps are enough: ApplyControls then restores the remembered bindings of each action.
  return Change([](Settings& s) {
    s.keys.clear();
    s.padButtons.clear();
  });
}

}  // namespace engine
