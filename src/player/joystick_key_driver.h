#pragma once
// JoystickKeyDriver: lets the keyboard and a game pad's stick move the on-screen joystick, so that the joystick
// stays the player's one movement source. A finger on the stick wins over the keys.
#include <string>

#include "engine/component.h"
#include "engine/input/joystick.h"
#include "engine/object.h"

class JoystickKeyDriver : public engine::Component {
 public:
  engine::Ref<engine::FixedJoystick> joystick;
  /// The vector action that moves the stick.
  std::string action = "Move";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int callback_ = 0;
  bool driving_ = false;
};
