#pragma once
// Small helpers shared by the physics world and the queries (engine-internal).
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "engine/physics/rigidbody2d.h"

namespace engine {

class Collider2D;

inline b2Vec2 ToB2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
inline glm::vec2 ToGlm(const b2Vec2& v) { return glm::vec2(v.x, v.y); }

inline b2BodyType ToBox2d(BodyType type) {
  switch (type) {
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

inline Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Distance below which two shapes count as touching.
inline constexpr float kTouchDistance = 1e-5f;

/// Exact overlap of two shape children. Box2D pads polygons with a thin skin for its solver; the test leaves the
/// skin out, so a polygon is exactly its corners.
inline bool ShapesOverlap(const b2Shape& a, int ia, const b2Transform& xa, const b2Shape& b, int ib,
                          const b2Transform& xb) {
  b2DistanceInput in;
  in.proxyA.Set(&a, ia);
  in.proxyB.Set(&b, ib);
  if (a.GetType() == b2Shape::e_polygon) in.proxyA.m_radius = 0.0f;
  if (b.GetType() == b2Shape::e_polygon) in.proxyB.m_radius = 0.0f;
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  return out.distance <= kTouchDistance;
}

}  // namespace engine
