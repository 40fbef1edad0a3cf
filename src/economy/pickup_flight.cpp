/*
 * Two helpers for pickups: one asks the physics world for damageable objects overlapping the
 * pickup, the other lifts a taken pickup frame by frame until the countdown held by the caller
 * drops below zero.
 */
#include "economy/pickup_flight.h"

#include "core/interfaces.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

void FlyAwayAndVanish(engine::Component& pickup, float& startTime) {
  const float dt = engine::Time::deltaTime();
  if (startTime >= 0.0f) {
    engine::Transform& t = pickup.transform();
    t.SetPosition(t.position() + glm::vec3(0.0f, 10.0f * dt, 0.0f));
    // A countdown of exactly 0 still gives a frame of movement, since the test above admits 0 and
    // the removal waits for a later call.
    startTime -= dt;
    return;
  }
  engine::Destroy(&pickup.gameObject());
}

std::vector<IDamageable*> TouchingDamageables(engine::Component& pickup, engine::Collider2D* ownCollider, int mask) {
  std::vector<IDamageable*> found;
  if (!ownCollider) return found;
  const glm::vec2 at(pickup.transform().position());
  for (engine::Collider2D* c : engine::Physics2D::OverlapBoxAll(at, ownCollider->bounds().size(), 0.0f, mask))
    if (auto* target = c->gameObject().GetComponent<IDamageable>()) found.push_back(target);
  return found;
}
