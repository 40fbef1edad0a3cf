#pragma once
// JoystickKeyDriver: lets the keyboard and a game pad's stick move the on-screen joystick, so that the joystick
// stays the player's one movement source. A finger on the stick wins over the keys.
#include <string>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/ui/joystick.h"
#include "engine/object/object.h"

class JoystickKeyDriver : public engine::Component {
 public:
  engine::Ref<engine::FixedJoystick> joystick;
  /// The vector action that moves the stick.
  std::string action = "Move";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription callback_;
  bool driving_ = false;
};
