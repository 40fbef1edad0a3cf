/*
 * Casts a line every frame and, when it is hit and the reload time has passed, creates an arrow
 * turned by -90 degrees.
 */
#include "effects/up_wall.h"

#include "engine/object/api.h"
#include "engine/physics/physics2d.h"
#include "engine/object/transform.h"

void Up_Wall::Update() {
  const glm::vec2 from(transform().position());
  if (!engine::Physics2D::Linecast(from, from + glm::vec2(endPos), player)) return;
  const float now = engine::Time::time();
  if (now < startTime) return;
  engine::Instantiate(arrowTemplate, transform().position(), engine::Transform::EulerToQuat({0.0f, 0.0f, -90.0f}));
  startTime = now + shootTime;
}
