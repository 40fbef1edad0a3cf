#include "player/joystick_key_driver.h"

#include "engine/input/input.h"

void JoystickKeyDriver::OnEnable() {
  engine::InputAction* move = engine::Input::Action(action);
  if (!move) return;
  // Actions update in the input stage, before any component's frame, so the stick is set when it is read.
  callback_ = move->Subscribe(*this, [this](const engine::ActionContext& c) {
    engine::FixedJoystick* stick = joystick.get();
    if (!stick || stick->held()) return;
    const glm::vec2 value = c.cancelled() ? glm::vec2(0.0f) : c.ReadVector2();
    stick->SetInputFromOffset(value * stick->handleRange);
    driving_ = value != glm::vec2(0.0f);
  });
}

void JoystickKeyDriver::OnDisable() {
  callback_.Remove();
  if (driving_ && joystick) joystick->SetInputFromOffset(glm::vec2(0.0f));
  driving_ = false;
}
