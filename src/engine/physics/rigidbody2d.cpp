/*
 * Settings are stored in the component and also passed to the Box2D body when there is one, so
 * they can be set before it exists. Enabling registers with the world, while disabling and
 * destroying both unregister through Leave. Reading mass or adding force syncs the world first.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/box2d_util.h"
#include "engine/physics/physics_world.h"
#include "engine/object/transform.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Remove(*this, /*report=*/false);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  // A body at (3, 0) made Static and then Dynamic again starts from (0, 0), not its old speed.
  if (type_ == BodyType::Static) velocity_ = glm::vec2(0.0f);
  if (body_) body_->SetType(ToBox2d(type_));
  if (world_) world_->MarkDirty();
}

glm::vec2 Rigidbody2D::velocity() const {
  if (type_ == BodyType::Static) return glm::vec2(0.0f);
  // Contacts, forces and drag change the live body's speed, so the stored value counts only
  // without one.
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  if (type_ == BodyType::Static) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

glm::vec2 Rigidbody2D::position() const { return glm::vec2(transform().position()); }

void Rigidbody2D::SetPosition(glm::vec2 position) {
  Transform& t = transform();
  t.SetPosition(glm::vec3(position, t.position().z));
  if (body_) body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool on) {
  fixedRotation_ = on;
  if (body_) body_->SetFixedRotation(on);
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

float Rigidbody2D::mass() const {
  if (type_ != BodyType::Dynamic) return 0.0f;
  // Mass comes from the fixtures, so pending collider changes must be built first.
  if (world_) world_->SyncIfNeeded();
  return body_ ? body_->GetMass() : 1.0f;
}

void Rigidbody2D::AddForce(glm::vec2 force) {
  if (type_ != BodyType::Dynamic) return;
  if (world_) world_->SyncIfNeeded();
  // True wakes a sleeping body, which would otherwise ignore the force. Without a body the force
  // is lost, not stored.
  if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Rigidbody2D::OnDisable() { Leave(); }
void Rigidbody2D::OnDestroy() { Leave(); }

void Rigidbody2D::Leave() {
  if (world_) world_->Remove(*this, /*report=*/true);
}

}  // namespace engine
