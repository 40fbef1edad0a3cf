#pragma once
// SettingsMenu: the settings screen reached from the pause menu — music and effects volume, UI scale, window or
// full screen, the touch controls, the language, and a key and a controller button for each of the game's actions.
// Every change is applied at once and kept in the settings file. A remap waits for the next key or button; Esc or the
// pad's Start cancels.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

class SettingsMenu : public engine::Component {
 public:
  engine::Ref<engine::Slider> musicSlider, effectsSlider;
  engine::Ref<engine::Text> musicValue, effectsValue, uiScaleValue, fullscreenValue, touchControlsValue, languageValue;
  /// One row per remappable action: its key button and its controller-button button.
  struct Row {
    std::string action;
    engine::Ref<engine::Text> keyLabel, padLabel;
  };
  std::vector<Row> rows;
  /// The line that asks for a key while a remap waits, and says what happened afterwards.
  engine::Ref<engine::Text> hint;

  /// The actions of `rows`, the ones that trade keys with each other.
  std::vector<std::string> Actions() const;

  void UiScaleDown() { StepUiScale(-1); }
  void UiScaleUp() { StepUiScale(1); }
  void ToggleFullscreen();
  /// 自动 → 显示 → 隐藏 → 自动: the on-screen stick and buttons.
  void CycleTouchControls();
  /// Chinese to English and back; every open screen follows at once, and the choice is kept in the settings.
  void ToggleLanguage();
  void ResetControls();
  /// Waits for the key (or controller button) for row `row`.
  void RemapKey(int row);
  void RemapPad(int row);
  /// Writes every value and binding into the labels.
  void Refresh();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StepUiScale(int direction);
  void Remap(int row, bool pad);
  void Say(const std::string& text);
  /// Says the text under `key`, in whatever language the player picks while it shows.
  void SayKey(const char* key);
  bool subscribed_ = false;
};
