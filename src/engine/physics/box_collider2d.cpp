/*
 * Turns the rectangle into one placed four-point polygon, and reports a change only when the size
 * differs.
 */
#include "engine/physics/box_collider2d.h"

namespace engine {

void BoxCollider2D::SetSize(glm::vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::AppendShapes(const Placement& where, std::vector<Shape>& out) const {
  // The sign of the size is dropped: (-2, 1) gives half extents (1, 0.5).
  const glm::vec2 h = glm::abs(size_) * 0.5f;
  const glm::vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.count = 4;
  for (int i = 0; i < 4; ++i) s.points[i] = where.linear * (offset() + corners[i]) + where.translation;
  out.push_back(s);
}

}  // namespace engine
