/*
 * Shows the stored settings and changes them on the player's input. The operations change the
 * settings service and then call Refresh, which rewrites the labels and sliders from what is now
 * in force, so the screen keeps no copy of its own. A remap runs in two halves: Remap asks for a
 * press and returns, and the callback it leaves with the input service finishes the job later.
 * Closing the screen cancels that wait.
 */
#include "shell/settings_menu.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/object/api.h"
#include "engine/input/action_map.h"
#include "engine/input/button_names.h"
#include "engine/input/input.h"
#include "engine/settings/settings.h"
#include "engine/data/texts.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using engine::KeyLabel;
using engine::PadButtonLabel;

namespace {

constexpr float kUiScaleStep = 0.1f;
constexpr const char* kWalkAction = "Move";
// The volume bars count whole steps, so a drag writes the settings file at most once a step, not once a motion.
constexpr float kVolumeSteps = 10.0f;

engine::SettingsService& Store() { return engine::Engine::Get().service<engine::SettingsService>(); }

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

// Rounded, not cut off: 0.7 held as a float slightly under 0.7 still reads 70%.
std::string Percent(float v) { return fmt::format("{}%", static_cast<int>(std::lround(v * 100.0f))); }

/// Whether the press is one of the walking action's four-way keys or pad buttons (WASD, the arrows, the d-pad):
/// given to another action it would stop walking that way.
bool Walks(const engine::InputService::Press& p) {
  // Looked up on each press, so it is checked against the bindings the action has now; without
  // such an action nothing counts as walking.
  const engine::InputAction* move = engine::Input::Action(kWalkAction);
  if (!move) return false;
  for (const engine::ActionBinding& b : move->bindings()) {
    const bool keys = b.kind == engine::ActionBinding::Kind::KeyComposite;
    const bool pad = b.kind == engine::ActionBinding::Kind::GamepadComposite;
    // A composite binding is compared with its own device's half of the press; other kinds of
    // binding get -1 and are passed over.
    const int pressed = keys ? static_cast<int>(p.key) : pad ? p.padButton : -1;
    // A press carries no key or no button for the device it did not come from; without these
    // checks that blank could match a direction that is itself unset.
    if ((keys && pressed != SDLK_UNKNOWN) || (pad && pressed >= 0))
      if (pressed == b.up || pressed == b.down || pressed == b.left || pressed == b.right) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> SettingsMenu::Actions() const {
  std::vector<std::string> out;
  for (const Row& r : rows) out.push_back(r.action);
  return out;
}

void SettingsMenu::OnEnable() {
  if (!subscribed_) {
    subscribed_ = true;
    // The range is set before this menu adds its handlers, so a value that shifts with the new
    // limits is not written to the settings through them.
    for (engine::Slider* s : {musicSlider.get(), effectsSlider.get()})
      if (s) {
        s->wholeNumbers = true;
        s->SetMinValue(0.0f);
        s->SetMaxValue(kVolumeSteps);
      }
    // The sliders outlive a closed screen, so their handlers are added once.
    if (engine::Slider* s = musicSlider.get())
      s->onValueChanged.push_back(
          [](float v) { Store().Change([v](engine::Settings& st) { st.musicVolume = v / kVolumeSteps; }); });
    if (engine::Slider* s = effectsSlider.get())
      s->onValueChanged.push_back([](float v) { Store().Change([v](engine::Settings& st) { st.effectsVolume = v; }); });
    // Added after the handlers that store the value, so that Refresh reads the new volume and not
    // the one before. The Ref is checked because the slider may still call this when the menu is
    // gone.
    for (engine::Slider* s : {musicSlider.get(), effectsSlider.get()})
      if (s)
        s->onValueChanged.push_back([ref = engine::Ref<SettingsMenu>(this)](float) {
          if (SettingsMenu* m = ref.get()) m->Refresh();
        });
  }
  // Clears what the last visit left in the hint line.
  Say("");
  Refresh();
}

// A capture left waiting would take the player's next press after the screen has closed.
// findService may return null, in which case there is no wait to cancel.
void SettingsMenu::OnDisable() {
  if (auto* input = engine::Engine::Get().findService<engine::InputService>()) input->CancelCapture();
}

void SettingsMenu::Refresh() {
  const engine::Settings& s = Store().current();
  // The settings hold a share and the slider whole steps: a stored 0.7 stands at 7 of 10.
  if (engine::Slider* m = musicSlider.get()) m->SetValue(std::round(s.musicVolume * kVolumeSteps));
  if (engine::Slider* e = effectsSlider.get()) e->SetValue(std::round(s.effectsVolume * kVolumeSteps));
  SetText(musicValue, Percent(s.musicVolume));
  SetText(effectsValue, Percent(s.effectsVolume));
  SetText(uiScaleValue, Percent(s.uiScale));
  SetText(fullscreenValue, engine::Tr(s.fullscreen ? "settings.fullscreen" : "settings.windowed"));
  SetText(touchControlsValue,
          engine::Tr(s.touchControls == engine::TouchControlsMode::Shown    ? "settings.touchShown"
                     : s.touchControls == engine::TouchControlsMode::Hidden ? "settings.touchHidden"
                                                                            : "settings.touchAuto"));
  // Taken from the texts in use and not from the stored setting, since a language forced at the
  // start can differ from the one stored.
  SetText(languageValue,
          engine::Tr(engine::Texts::Get().language() == engine::Language::English ? "language.en" : "language.zh"));
  // All rows are rewritten, because giving a key to one action can change the binding of another.
  for (const Row& r : rows) {
    SetText(r.keyLabel, KeyLabel(engine::SettingsService::KeyOf(r.action)));
    SetText(r.padLabel, PadButtonLabel(engine::SettingsService::PadButtonOf(r.action)));
  }
}

// A value between steps also lands on one: 0.93 stepped up is 1.03, or 10.3 steps, which rounds to
// 10 and gives 100%.
void SettingsMenu::StepUiScale(int direction) {
  Store().Change([direction](engine::Settings& s) {
    // Rounded to the step so repeated presses land on 80%, 90%, ... exactly.
    s.uiScale = std::round((s.uiScale + static_cast<float>(direction) * kUiScaleStep) / kUiScaleStep) * kUiScaleStep;
  });
  Refresh();
}

void SettingsMenu::ToggleFullscreen() {
  Store().Change([](engine::Settings& s) { s.fullscreen = !s.fullscreen; });
  Refresh();
}

void SettingsMenu::CycleTouchControls() {
  Store().Change([](engine::Settings& s) {
    using Mode = engine::TouchControlsMode;
    s.touchControls = s.touchControls == Mode::Auto    ? Mode::Shown
                      : s.touchControls == Mode::Shown ? Mode::Hidden
                                                       : Mode::Auto;
  });
  Refresh();
}

void SettingsMenu::ToggleLanguage() {
  // Worked out before the forced language is dropped below, which may change what language()
  // returns. Forced to English with Chinese stored, the player sees English and must get Chinese;
  // asked afterwards, it could pick English again.
  const engine::Language next = engine::Texts::Get().language() == engine::Language::English
                                    ? engine::Language::Chinese
                                    : engine::Language::English;
  // The player's own choice wins over the one the game was started with.
  engine::Texts::Get().Force(std::nullopt);
  Store().Change([next](engine::Settings& s) { s.language = std::string(engine::LanguageCode(next)); });
  Refresh();
}

void SettingsMenu::ResetControls() {
  Store().ResetControls();
  SayKey("settings.controlsReset");
  Refresh();
}

void SettingsMenu::RemapKey(int row) { Remap(row, false); }
void SettingsMenu::RemapPad(int row) { Remap(row, true); }

// `row` is the number bound to the button, so one beyond the rows is ignored. The label shows the
// prompt in place of the binding until the callback's Refresh puts the binding back.
void SettingsMenu::Remap(int row, bool pad) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const Row& r = rows[static_cast<std::size_t>(row)];
  SetText(pad ? r.padLabel : r.keyLabel, engine::Tr("settings.pressKey"));
  SayKey(pad ? "settings.askPadButton" : "settings.askKey");
  // Runs on a later press, when this call is long over: the action's name is captured by value,
  // and the Ref tells whether the menu still exists.
  engine::Input::service().CaptureNextPress(
      [ref = engine::Ref<SettingsMenu>(this), action = r.action, pad](engine::InputService::Press p) {
        SettingsMenu* menu = ref.get();
        if (!menu) return;
        // Tested before anything else and for both devices, so neither Esc nor Start can be given
        // to an action here.
        const bool cancel = p.key == SDLK_ESCAPE || p.padButton == SDL_CONTROLLER_BUTTON_START;
        if (cancel) {
          menu->SayKey("settings.cancelled");
        } else if (Walks(p)) {
          menu->Say(engine::Tr("settings.walkingKey",
                               {{"key", pad && p.padButton >= 0 ? PadButtonLabel(p.padButton) : KeyLabel(p.key)}}));
        } else if (pad && p.padButton >= 0) {
          // The list of the rows' actions goes along so that an action already using this button
          // can be dealt with.
          Store().RemapPadButton(action, p.padButton, menu->Actions());
          menu->Say("");
        } else if (!pad && p.key != SDLK_UNKNOWN) {
          Store().RemapKey(action, p.key, menu->Actions());
          menu->Say("");
        } else {
          // The press came from the other device. The binding stays as it was and the wait is
          // over, so the player has to choose the row again.
          menu->SayKey(pad ? "settings.usePad" : "settings.useKeyboard");
        }
        // Needed after every outcome, a cancelled one too, since the row's label still holds the
        // prompt.
        menu->Refresh();
      });
}

// The text stays in the language it was made in; SayKey hands over the key instead, so its line
// can follow a language change.
void SettingsMenu::Say(const std::string& text) { SetText(hint, text); }

void SettingsMenu::SayKey(const char* key) {
  if (engine::Text* t = hint.get()) t->SetText(engine::UiText::Key(key));
}

const engine::OperationTable* SettingsMenu::Operations() const {
  using M = SettingsMenu;
  // Static because the caller gets a pointer to it; it is built once, on top of the base
  // component's operations.
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("UiScaleDown", &M::UiScaleDown)
                                .Add("UiScaleUp", &M::UiScaleUp)
                                .Add("ToggleFullscreen", &M::ToggleFullscreen)
                                .Add("CycleTouchControls", &M::CycleTouchControls)
                                .Add("ToggleLanguage", &M::ToggleLanguage)
                                .Add("ResetControls", &M::ResetControls)
                                .Add("RemapKey", &M::RemapKey)
                                .Add("RemapPad", &M::RemapPad);
  return &table;
}
