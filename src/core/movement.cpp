/*
 * Funnels velocity requests through workspace into SetFinalVelocity, which alone checks the lock
 * and writes to the body. LogicUpdate reads the body's velocity back into currentVelocity.
 */
#include "core/movement.h"

#include <cmath>

#include "core/core.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/transform.h"

void Movement::OnCreate() {
  CoreComponent::OnCreate();
  rb = GetComponentInParent<engine::Rigidbody2D>();
  FaceingDirection = 1;
  FaceingDirectionY = 1;
  CanSetVelocity = true;
}

void Movement::LogicUpdate() {
  if (engine::Rigidbody2D* body = rb.get()) currentVelocity = body->velocity();
}

void Movement::SetFinalVelocity() {
  // While locked, the request stays in workspace and is not replayed on unlocking.
  if (!CanSetVelocity) return;
  if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity(workspace);
  currentVelocity = workspace;
}

void Movement::SetVelocity(glm::vec2 velocity) {
  workspace = velocity;
  SetFinalVelocity();
}

void Movement::SetVelocity(float velocityx, float velocityy) { SetVelocity(glm::vec2(velocityx, velocityy)); }

void Movement::SetVelocity(float velocity, glm::vec2 direction) { SetVelocity(direction * velocity); }

void Movement::SetVelocity(float velocity, glm::vec2 angle, int dirction) {
  const float length = glm::length(angle);
  // A near-zero angle gives no velocity instead of a division by zero. Angle (3, 4) at speed 10
  // with direction -1 gives (-6, 8).
  const glm::vec2 unit = length > 1e-5f ? angle / length : glm::vec2(0.0f);
  SetVelocity(glm::vec2(unit.x * velocity * static_cast<float>(dirction), unit.y * velocity));
}

// Keeps y from the cached currentVelocity, whereas SetEntityVelocityX reads it live from the body.
void Movement::SetVelocityX(float velocity) { SetVelocity(glm::vec2(velocity, currentVelocity.y)); }

void Movement::SetEntityVelocityX(float velocity) {
  const engine::Rigidbody2D* body = rb.get();
  SetVelocity(glm::vec2(velocity, body ? body->velocity().y : currentVelocity.y));
}

void Movement::SetEntityVelocityY(float velocity) {
  const engine::Rigidbody2D* body = rb.get();
  SetVelocity(glm::vec2(body ? body->velocity().x : currentVelocity.x, velocity));
}

void Movement::CheckIfShouldFilp(float xInput) {
  if (xInput == 0.0f) return;
  // Round half to even, as the input rules ask (0.5 -> 0, 1.5 -> 2).
  const float rounded = std::nearbyint(xInput);
  // Only a rounded input of exactly 1 or -1 can turn the entity: -0.7 counts as left, 0.4 is
  // ignored.
  if ((rounded == 1.0f || rounded == -1.0f) && static_cast<int>(rounded) != FaceingDirection) Filp();
}

engine::Transform* Movement::BodyTransform() const {
  if (engine::Rigidbody2D* body = rb.get()) return &body->transform();
  return &transform().root();
}

void Movement::Filp() {
  FaceingDirection = -FaceingDirection;
  // The sign and the half turn must change together, or FaceingDirection no longer matches the way
  // the body points.
  BodyTransform()->Rotate(glm::vec3(0.0f, 180.0f, 0.0f));
}

void Movement::FilpY() { FaceingDirectionY = -FaceingDirectionY; }

void Movement::FilpXY() {
  FaceingDirection = -FaceingDirection;
  FaceingDirectionY = -FaceingDirectionY;
  BodyTransform()->Rotate(glm::vec3(0.0f, 180.0f, 0.0f));
}
