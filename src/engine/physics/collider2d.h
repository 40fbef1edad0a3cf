#pragma once
// Collider2D: the base of every 2D collider (box, circle, capsule, tile layer).
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// A world-space axis-aligned box.
struct Bounds2D {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 extents() const { return (max - min) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// A collider gives its object a shape in the 2D physics world. It is a part of the nearest Rigidbody2D on its
/// object or up its parent chain (placed relative to that body, so it moves and turns with it); with no body
/// above it, it is a static shape that follows its own object's transform.
///
/// Shape fields are in the object's local space: the object's world position, rotation and scale place them,
/// so a half turn of a parent about y mirrors a child collider's x position and its offset.
///
/// A collider counts (for contacts, triggers and queries) while it is alive, enabled (SetEnabled), on an active
/// object, created, and its body (if any) is enabled. A trigger (isTrigger) has no solid contacts: it reports
/// OnTriggerEnter/OnTriggerExit to the components of both objects when another collider starts or stops
/// touching it (see PhysicsWorld for which pairs touch).
///
/// Solid colliders have no friction or bounce: bodies stop at walls and slide along them. Pieces thinner than
/// 0.005 units (and circles of radius 0) take no part in the world.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  /// Centre of the shape relative to the object, in its local space.
  glm::vec2 offset() const { return offset_; }
  void SetOffset(glm::vec2 offset);

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  /// The world-space box around the shape as the object is placed now (a point at the object's position when
  /// the shape is empty).
  Bounds2D bounds() const;

  /// The body this collider is a part of, or nullptr when it is a static shape of its own.
  Rigidbody2D* attachedRigidbody() const;

  /// True when the world point lies inside (or on the edge of) the shape as the object is placed now.
  bool OverlapPoint(glm::vec2 point) const;

  /// Counts for contacts, triggers and queries (see above).
  bool isSimulated() const;

  /// Colliders are ordered by creation; queries return them in this order.
  std::uint64_t creationOrder() const { return order_; }

  /// One convex piece of a collider in world space: a polygon (up to 8 corners, any winding) or a circle.
  struct Shape {
    enum class Kind { Polygon, Circle };
    Kind kind = Kind::Polygon;
    int count = 0;                      ///< corners used in `points` (polygon)
    std::array<glm::vec2, 8> points{};  ///< polygon corners, or points[0] = centre (circle)
    float radius = 0.0f;                ///< circle radius
  };
  /// The pieces the collider is made of, with its object placed as now: one polygon for a box, one circle for a
  /// circle, two circles and a box for a capsule, one box per merged rectangle for a tile layer.
  std::vector<Shape> WorldShapes() const;

 protected:
  Collider2D();

  /// How the object's local plane maps into the world: world = linear * local + translation.
  struct Placement {
    glm::mat2 linear{1.0f};
    glm::vec2 translation{0.0f};
    std::uint64_t seen = 0;  // transform change count when last checked
  };
  /// The object's placement (its transform's x-y part); the tile layer collider ignores rotation and scale.
  virtual Placement placement() const;
  /// Appends the collider's world-space pieces for the given placement.
  virtual void AppendShapes(const Placement& where, std::vector<Shape>& out) const = 0;
  /// Moves on whenever the shape changes; subclasses call ShapeChanged() from their setters.
  virtual std::uint64_t shapeVersion() const { return shapeVersion_; }
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void Leave();  // unregisters from the world (reporting trigger exits) and frees the fixtures

  glm::vec2 offset_{0.0f};
  bool isTrigger_ = false;
  std::uint64_t order_;
  std::uint64_t shapeVersion_ = 0;

  // What the world built for this collider (owned by the world).
  struct Built {
    b2Body* body = nullptr;    // the body the fixtures hang on
    b2Body* anchor = nullptr;  // own static body when there is no Rigidbody2D above
    Rigidbody2D* rigidbody = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::uint64_t version = 0;
    bool trigger = false;
    int layer = 0;
    glm::mat2 linear{1.0f};  // placement relative to `body` when built
    glm::vec2 translation{0.0f};
    std::uint64_t seen = 0;  // transform change count when last checked
  };
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // index in the world's list
  Built built_;
};

}  // namespace engine
