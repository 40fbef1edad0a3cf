/*
 * Moves a colour toward a target by a clamped fraction, so long frames cannot overshoot.
 */
#include "shell/fade.h"

#include <algorithm>

namespace fade {
glm::vec4 Step(glm::vec4 current, glm::vec4 target, float fadeSpeed, float deltaTime) {
  const float t = std::clamp(fadeSpeed * deltaTime, 0.0f, 1.0f);
  return current + (target - current) * t;
}
}  // namespace fade
