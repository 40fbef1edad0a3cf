#include "shell/settings_menu.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <cmath>

#include <fmt/format.h>

#include "engine/api.h"
#include "engine/input/action_map.h"
#include "engine/input/button_names.h"
#include "engine/input/input.h"
#include "engine/settings.h"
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

std::string Percent(float v) { return fmt::format("{}%", static_cast<int>(std::lround(v * 100.0f))); }

/// Whether the press is one of the walking action's four-way keys or pad buttons (WASD, the arrows, the d-pad):
/// given to another action it would stop walking that way.
bool Walks(const engine::InputService::Press& p) {
  const engine::InputAction* move = engine::Input::Action(kWalkAction);
  if (!move) return false;
  for (const engine::ActionBinding& b : move->bindings()) {
    const bool keys = b.kind == engine::ActionBinding::Kind::KeyComposite;
    const bool pad = b.kind == engine::ActionBinding::Kind::GamepadComposite;
    const int pressed = keys ? static_cast<int>(p.key) : pad ? p.padButton : -1;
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
    for (engine::Slider* s : {musicSlider.get(), effectsSlider.get()})
      if (s)
        s->onValueChanged.push_back([ref = engine::Ref<SettingsMenu>(this)](float) {
          if (SettingsMenu* m = ref.get()) m->Refresh();
        });
  }
  Say("");
  Refresh();
}

void SettingsMenu::OnDisable() {
  if (auto* input = engine::Engine::Get().findService<engine::InputService>()) input->CancelCapture();
}

void SettingsMenu::Refresh() {
  const engine::Settings& s = Store().current();
  if (engine::Slider* m = musicSlider.get()) m->SetValue(std::round(s.musicVolume * kVolumeSteps));
  if (engine::Slider* e = effectsSlider.get()) e->SetValue(std::round(s.effectsVolume * kVolumeSteps));
  SetText(musicValue, Percent(s.musicVolume));
  SetText(effectsValue, Percent(s.effectsVolume));
  SetText(uiScaleValue, Percent(s.uiScale));
  SetText(fullscreenValue, s.fullscreen ? "全屏" : "窗口");
  for (const Row& r : rows) {
    SetText(r.keyLabel, KeyLabel(engine::SettingsService::KeyOf(r.action)));
    SetText(r.padLabel, PadButtonLabel(engine::SettingsService::PadButtonOf(r.action)));
  }
}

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

void SettingsMenu::ResetControls() {
  Store().ResetControls();
  Say("按键已恢复默认");
  Refresh();
}

void SettingsMenu::RemapKey(int row) { Remap(row, false); }
void SettingsMenu::RemapPad(int row) { Remap(row, true); }

void SettingsMenu::Remap(int row, bool pad) {
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const Row& r = rows[static_cast<std::size_t>(row)];
  SetText(pad ? r.padLabel : r.keyLabel, "请按键");
  Say(pad ? "请按下新的手柄按键（Start 取消）" : "请按下新的按键（Esc 取消）");
  engine::Input::service().CaptureNextPress(
      [ref = engine::Ref<SettingsMenu>(this), action = r.action, pad](engine::InputService::Press p) {
        SettingsMenu* menu = ref.get();
        if (!menu) return;
        const bool cancel = p.key == SDLK_ESCAPE || p.padButton == SDL_CONTROLLER_BUTTON_START;
        if (cancel) {
          menu->Say("已取消");
        } else if (Walks(p)) {
          menu->Say(fmt::format("{0} 用于移动，不能分配给其他操作",
                                pad && p.padButton >= 0 ? PadButtonLabel(p.padButton) : KeyLabel(p.key)));
        } else if (pad && p.padButton >= 0) {
          Store().RemapPadButton(action, p.padButton, menu->Actions());
          menu->Say("");
        } else if (!pad && p.key != SDLK_UNKNOWN) {
          Store().RemapKey(action, p.key, menu->Actions());
          menu->Say("");
        } else {
          menu->Say(pad ? "请使用手柄按键" : "请使用键盘按键");
        }
        menu->Refresh();
      });
}

void SettingsMenu::Say(const std::string& text) { SetText(hint, text); }

const engine::OperationTable* SettingsMenu::Operations() const {
  using M = SettingsMenu;
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("UiScaleDown", &M::UiScaleDown)
                                .Add("UiScaleUp", &M::UiScaleUp)
                                .Add("ToggleFullscreen", &M::ToggleFullscreen)
                                .Add("ResetControls", &M::ResetControls)
                                .Add("RemapKey", &M::RemapKey)
                                .Add("RemapPad", &M::RemapPad);
  return &table;
}
