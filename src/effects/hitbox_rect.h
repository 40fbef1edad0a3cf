#pragma once
// A hit box as the editor gives it: lower-left corner relative to the object, then its size.
#include <glm/glm.hpp>

struct HitboxRect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  glm::vec2 size() const { return {width, height}; }
};
