#pragma once
// Vectors and rectangles as data files write them: plain records with named fields, for any data asset.
#include <glm/glm.hpp>

namespace engine::json {

/// A rectangle given by its lower-left corner and its size, in world units.
struct RectData {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  glm::vec2 size() const { return {width, height}; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("width", width);
    v("height", height);
  }
};

struct Vec2Data {
  float x = 0, y = 0;
  glm::vec2 value() const { return {x, y}; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

struct Vec3Data {
  float x = 0, y = 0, z = 0;
  glm::vec3 value() const { return {x, y, z}; }
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

}  // namespace engine::json
