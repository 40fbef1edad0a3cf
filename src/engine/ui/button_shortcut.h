#pragma once
// ButtonShortcut: lets a key or a game-pad button (an action of the action map) press an on-screen button the
// way a finger does: the press runs the button's press handlers, the release its release and click handlers.
// So whatever a button checks (mana, cooldowns, flags) holds for every device. While an ad covers the screen
// the shortcut presses nothing: the ad's own keys (skip, close) must not also press the button under it.
#include <string>

#include "engine/object/component.h"

namespace engine {

class ButtonShortcut : public Component {
 public:
  /// The button action that presses the Button on this object.
  std::string action;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press();
  void Release();
  int callback_ = 0;
  bool held_ = false;
};

}  // namespace engine
