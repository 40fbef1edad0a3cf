#pragma once
// WielderInput: what the skill reads of the input of whoever wields it (the player's input handler).
#include <glm/glm.hpp>

class WielderInput {
 public:
  virtual ~WielderInput() = default;
  /// The on-screen joystick's direction; zero at rest.
  virtual glm::vec2 JoystickDirection() const = 0;
  /// The movement input (horizontal, vertical), each in [-1, 1].
  virtual glm::vec2 MovementInput() const = 0;
  /// Lets go of the held skill input, so a skill that has done its work does not repeat.
  virtual void ReleaseSkillInput() = 0;
  /// Ends the skill cooldown at once.
  virtual void SkillReady() = 0;
  /// Drops a pending dash request.
  virtual void UseDashInput() = 0;
};
