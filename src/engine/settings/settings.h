#pragma once
// Settings: the player's own choices — music and effects volume, remapped keys and controller buttons, UI scale,
// window or full screen, the touch controls, the language — kept in a file of their own in the data folder, apart
// from the save files.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>

#include "engine/input/action_map.h"
#include "engine/object/service.h"
#include "engine/ui/touch_controls.h"

namespace engine {

struct Settings {
  float musicVolume = 0.7f;    ///< 0..1
  float effectsVolume = 1.0f;  ///< 0..1
  float uiScale = 1.0f;        ///< kMinUiScale..kMaxUiScale, on top of the canvas's fit to the screen
  bool fullscreen = false;
  /// The on-screen stick and buttons: "auto" (phones, and desktops once touched), "on" or "off".
  TouchControlsMode touchControls = TouchControlsMode::Auto;
  /// The language the player picked, "zh" or "en"; empty until then (the system's preferred one holds).
  std::string language;
  /// Only the actions the player remapped: action name → key / SDL_GameControllerButton (or a trigger's code,
  /// kLeftTriggerButton and kRightTriggerButton of engine/input/button_names.h). The others keep the bindings
  /// file's defaults.
  std::map<std::string, SDL_Keycode> keys;
  std::map<std::string, int> padButtons;

  // The HUD is laid out on 720 canvas rows: any larger scale would stack its corner map on the back-jump button.
  static constexpr float kMinUiScale = 0.8f, kMaxUiScale = 1.0f;
  bool operator==(const Settings&) const = default;
};

/// The file's text: a JSON object with four-space indentation and one line end after it.
std::string SettingsToJson(const Settings& s);
/// Reads SettingsToJson's form. Nothing (and `why` says what is wrong) when the text is not such an object, a
/// value has the wrong type, or a key or button name is unknown; numbers out of range are clamped.
std::optional<Settings> SettingsFromJson(std::string_view text, std::string* why = nullptr);

/// Holds the settings, writes them when they change and pushes them to audio, input, the UI and the window.
class SettingsService final : public Service {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  /// Reads the file (once; later calls do nothing) and applies it. A missing file gives the defaults quietly; a
  /// damaged one gives the defaults with one warning and is left as it is until the player changes a setting.
  void Load();
  /// The current settings (loaded on first use).
  const Settings& current();
  /// Whether the file read at start-up was damaged and has not been replaced since.
  bool damagedFile() const { return damaged_; }
  /// Changes the settings, applies them and writes the file (a damaged file is kept aside first, as
  /// "settings.json.damaged", or ".damaged.2" … beside older copies). False when the file could not be written,
  /// or the damaged one not kept (the change still holds for this run).
  bool Change(const std::function<void(Settings&)>& edit);
  /// Pushes the current settings to the audio buses, the action map, the canvases, the window and the texts.
  void Apply();

  /// The key / controller button (or trigger code) an action answers to first (SDLK_UNKNOWN / -1: none).
  static SDL_Keycode KeyOf(std::string_view action);
  static int PadButtonOf(std::string_view action);
  /// Gives `action` the key (or button); an action of `peers` that had it takes `action`'s old one instead, so
  /// no two of them share a key.
  bool RemapKey(const std::string& action, SDL_Keycode key, const std::vector<std::string>& peers);
  bool RemapPadButton(const std::string& action, int button, const std::vector<std::string>& peers);
  /// Every action back to the bindings file's keys and buttons.
  bool ResetControls();

  std::string path() const;

 private:
  void ApplyControls();
  Settings settings_;
  bool loaded_ = false;
  bool damaged_ = false;
  // The bindings each action had before the settings touched it.
  std::map<std::string, std::vector<ActionBinding>, std::less<>> defaults_;
};

}  // namespace engine
