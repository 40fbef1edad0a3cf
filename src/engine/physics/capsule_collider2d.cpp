/*
 * Builds a capsule from its size, direction and placement as circles and a box, already scaled and
 * turned. Setters report a change only when the value differs.
 */
#include "engine/physics/capsule_collider2d.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(glm::vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == direction_) return;
  direction_ = direction;
  ShapeChanged();
}

// Two end circles and the box between them, which together are exactly the capsule.
void CapsuleCollider2D::AppendShapes(const Placement& where, std::vector<Shape>& out) const {
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const glm::vec2 alongLocal = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
  const glm::vec2 acrossLocal = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
  const glm::vec2 alongWorld = where.linear * alongLocal;
  const glm::vec2 acrossWorld = where.linear * acrossLocal;
  const float alongScale = glm::length(alongWorld), acrossScale = glm::length(acrossWorld);
  // An axis scaled to nothing yields no shapes; this also keeps the division by alongScale below
  // from dividing by zero.
  if (alongScale <= 0.0f || acrossScale <= 0.0f) return;

  const glm::vec2 size = glm::abs(size_);
  const float length = (vertical ? size.y : size.x) * alongScale;
  const float width = (vertical ? size.x : size.y) * acrossScale;
  // With the default 0.5 x 1 vertical size at scale 1, radius is 0.25 and half is 0.25, so the
  // circles sit 0.25 above and below the centre.
  const float radius = std::min(width, length) * 0.5f;
  const float half = length * 0.5f - radius;  // half the distance between the end circles' centres
  const glm::vec2 axis = alongWorld / alongScale;
  // A quarter turn of the axis rather than acrossWorld, so the box stays square-cornered even if
  // the placement skews.
  const glm::vec2 side = glm::vec2(-axis.y, axis.x);
  const glm::vec2 centre = where.linear * offset() + where.translation;

  Shape end;
  end.kind = Shape::Kind::Circle;
  end.count = 1;
  end.radius = radius;
  end.points[0] = centre - axis * half;
  out.push_back(end);
  // When the length does not exceed the width, both centres coincide and the box has no length, so
  // one circle is enough: 2 wide by 1 high, vertical, gives radius 0.5 and half 0.
  if (half <= 0.0f) return;
  end.points[0] = centre + axis * half;
  out.push_back(end);

  Shape body;
  body.kind = Shape::Kind::Polygon;
  body.count = 4;
  body.points[0] = centre - axis * half - side * radius;
  body.points[1] = centre + axis * half - side * radius;
  body.points[2] = centre + axis * half + side * radius;
  body.points[3] = centre - axis * half + side * radius;
  out.push_back(body);
}

}  // namespace engine
