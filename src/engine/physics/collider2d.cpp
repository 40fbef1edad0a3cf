/*
 * Turns a collider's settings and its object's transform into convex pieces in world space, and
 * answers bounds and point tests from freshly made pieces rather than from Box2D fixtures. A
 * setter only raises the shape version and marks the world dirty, so the fixtures follow at the
 * world's next sync. Enabling registers the collider with the world; disabling, destroying or
 * deleting it takes it out again.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/transform.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> gNextOrder{0};

// Inside a convex polygon of either winding (points on an edge count as inside).
bool PolygonContains(const Collider2D::Shape& s, glm::vec2 p) {
  constexpr float kEdge = 1e-6f;
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < s.count; ++i) {
    const glm::vec2 a = s.points[i];
    const glm::vec2 b = s.points[(i + 1) % s.count];
    const glm::vec2 e = b - a, d = p - a;
    // The cross product divided by the edge length is the point's signed distance from the edge's
    // line, so kEdge is a distance: for the edge (0,0) to (2,0) and the point (1,3), 6 / 2 = 3.
    const float cross = e.x * d.y - e.y * d.x;
    const float scale = std::max(glm::length(e), 1e-12f);
    if (cross / scale > kEdge) anyPositive = true;
    if (cross / scale < -kEdge) anyNegative = true;
    if (anyPositive && anyNegative) return false;
  }
  // A point on one side of every edge is inside; fewer than three corners enclose nothing.
  return s.count >= 3;
}
}  // namespace

Collider2D::Collider2D() : order_(gNextOrder++) {}

Collider2D::~Collider2D() {
  // Normally OnDisable has already left the world; this catches objects freed without their callbacks.
  if (world_) world_->Remove(*this, /*report=*/false);
}

void Collider2D::SetOffset(glm::vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  ++shapeVersion_;
  if (world_) world_->MarkDirty();
}

Collider2D::Placement Collider2D::placement() const {
  const glm::mat4 m = transform().localToWorld();
  Placement p;
  // Keeps the x-y part of the object's x and y axes, so a half turn about y gives the columns
  // (-1,0) and (0,1), a mirror image.
  p.linear = glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
  p.translation = glm::vec2(m[3]);
  return p;
}

std::vector<Collider2D::Shape> Collider2D::WorldShapes() const {
  std::vector<Shape> out;
  AppendShapes(placement(), out);
  return out;
}

Bounds2D Collider2D::bounds() const {
  const Placement where = placement();
  std::vector<Shape> shapes;
  AppendShapes(where, shapes);
  if (shapes.empty()) return Bounds2D{where.translation, where.translation};
  Bounds2D b{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  for (const Shape& s : shapes) {
    if (s.kind == Shape::Kind::Circle) {
      b.min = glm::min(b.min, s.points[0] - glm::vec2(s.radius));
      b.max = glm::max(b.max, s.points[0] + glm::vec2(s.radius));
    } else {
      for (int i = 0; i < s.count; ++i) {
        b.min = glm::min(b.min, s.points[i]);
        b.max = glm::max(b.max, s.points[i]);
      }
    }
  }
  return b;
}

bool Collider2D::OverlapPoint(glm::vec2 point) const {
  for (const Shape& s : WorldShapes()) {
    if (s.kind == Shape::Kind::Circle) {
      const glm::vec2 d = point - s.points[0];
      // The slack grows with the squared radius to absorb rounding, and the constant term keeps a
      // circle of radius 0 hittable at its centre.
      if (glm::dot(d, d) <= s.radius * s.radius * (1.0f + 1e-6f) + 1e-12f) return true;
    } else if (PolygonContains(s, point)) {
      return true;
    }
  }
  return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::isSimulated() const {
  if (!alive() || !gameObject().alive() || !isActiveAndEnabled()) return false;
  // Queries ask this for every candidate, so the world answers from what it built when it can.
  const Rigidbody2D* rb = world_ ? world_->BodyOf(*this) : attachedRigidbody();
  // A collider without a body depends on its own state alone.
  return !rb || rb->isActiveAndEnabled();
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider2D::OnDisable() { Leave(); }
void Collider2D::OnDestroy() { Leave(); }

void Collider2D::Leave() {
  if (world_) world_->Remove(*this, /*report=*/true);
}

}  // namespace engine
