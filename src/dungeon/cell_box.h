#pragma once
// CellBox: an integer box of cells, the unit the partitioner cuts. z is carried along but always 0 here.
#include <glm/vec3.hpp>

struct CellBox {
  glm::ivec3 min{0};
  glm::ivec3 size{0};

  int width() const { return size.x; }
  int height() const { return size.y; }
  /// min + size / 2 in each axis, as floats.
  glm::vec3 center() const { return glm::vec3(min) + glm::vec3(size) * 0.5f; }
  bool operator==(const CellBox&) const = default;
};
