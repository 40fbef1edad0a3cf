/*
 * Turns a circle's local radius and offset into one world-space piece, telling the base class when
 * the radius really changes.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::AppendShapes(const Placement& where, std::vector<Shape>& out) const {
  const float scale = std::max(glm::length(where.linear[0]), glm::length(where.linear[1]));
  Shape s;
  s.kind = Shape::Kind::Circle;
  s.count = 1;
  s.points[0] = where.linear * offset() + where.translation;
  // A radius of -2 under scale 3 gives 6.
  s.radius = std::abs(radius_) * scale;
  out.push_back(s);
}

}  // namespace engine
