#pragma once
// Physics2D: questions to the physics world (overlaps and line casts), answered from the colliders as they are
// placed right now.
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"

namespace engine {

class Collider2D;

/// What a line cast hit. Converts to false when it hit nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};   ///< where the line enters the collider (the start, when it starts inside)
  glm::vec2 normal{0.0f};  ///< surface normal there (against the cast direction when it starts inside)
  float fraction = 0.0f;   ///< 0 at the start, 1 at the end of the cast
  float distance = 0.0f;   ///< world units from the start
  explicit operator bool() const { return collider != nullptr; }
};

/// Queries see every collider that counts (Collider2D::isSimulated), triggers included, whose object's layer is
/// in `layerMask`. Shapes are tested exactly (the broad phase only picks candidates); touching edges count as
/// overlapping. Several hits come in collider creation order; "first" means the earliest created. Returned
/// pointers are valid until the collider is destroyed (at the end of the frame at the earliest). Transforms
/// moved since the last step are taken into account.
class Physics2D {
 public:
  /// Circle of `radius` world units around `center`.
  static Collider2D* OverlapCircle(glm::vec2 center, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(glm::vec2 center, float radius, int layerMask = kAllLayers);
  /// Those of `candidates` (kept in their order) that overlap the circle. Given what OverlapCircleAll answered
  /// for a circle at least as large about the same centre, with the same mask and while the same settled()
  /// count lasts, this is what it would answer for this one, without walking the broad phase again.
  static std::vector<Collider2D*> OverlapCircleAllAmong(glm::vec2 center, float radius,
                                                        const std::vector<Collider2D*>& candidates);
  /// Brings the world up to date, as every query does first, and returns a count that stays the same while no
  /// collider, body or placement changes (the answers a caller keeps hold for as long as it does).
  static std::uint64_t settled();

  /// Box of `size` world units centred on `center`, turned by `angle` degrees (counter-clockwise).
  static Collider2D* OverlapBox(glm::vec2 center, glm::vec2 size, float angle, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle,
                                                int layerMask = kAllLayers);

  static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = kAllLayers);

  /// The nearest collider along the ray from `origin` in `direction` (any length but zero) within `distance`.
  /// A collider the ray starts inside is hit at the start. Equal distances go to the earliest created.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
  /// The nearest collider on the segment from `start` to `end`.
  static RaycastHit2D Linecast(glm::vec2 start, glm::vec2 end, int layerMask = kAllLayers);

  /// Shorthand for the world's collision matrix: layers a and b stop (true) or start (false) colliding.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace engine
