/*
 * Answers ground and wall overlap queries and hands out the entity's check points. The three
 * getters share one lookup that reports an unset point. The two queries never read those points:
 * they use this component's own position with its radii and masks.
 */
#include "core/collision_senses.h"

#include "core/core.h"
#include "core/generic_notlmplemented_error.h"
#include "engine/physics/physics2d.h"
#include "engine/object/transform.h"

engine::Transform* CollisionSenses::Point(const engine::Ref<engine::GameObject>& point) const {
  // Null when the object is unset or destroyed; it is still passed on to TryGet, which reports it
  // under the root object's name.
  engine::GameObject* go = point.get();
  const std::string& entity = transform().root().gameObject().name();
  return GenericNotlmplementedError<engine::Transform>::TryGet(go ? &go->transform() : nullptr, entity);
}

engine::Transform* CollisionSenses::GroundCheck() const { return Point(groundCheck); }
engine::Transform* CollisionSenses::WallCheck() const { return Point(wallCheck); }
engine::Transform* CollisionSenses::WallCheckY() const { return Point(wallCheckY); }
void CollisionSenses::GroundCheck(engine::Transform* point) { groundCheck = point ? &point->gameObject() : nullptr; }
void CollisionSenses::WallCheck(engine::Transform* point) { wallCheck = point ? &point->gameObject() : nullptr; }
void CollisionSenses::WallCheckY(engine::Transform* point) { wallCheckY = point ? &point->gameObject() : nullptr; }

bool CollisionSenses::Grounded() const {
  const glm::vec3 p = transform().position();
  // Despite its name, whatIsAir is the ground mask that WhatIsGround sets.
  return engine::Physics2D::OverlapCircle(glm::vec2(p), groundCheckRadius, whatIsAir) != nullptr;
}

bool CollisionSenses::Walled() const {
  const glm::vec3 p = transform().position();
  return engine::Physics2D::OverlapCircle(glm::vec2(p), wallCheckDistance, whatIsWall) != nullptr;
}
