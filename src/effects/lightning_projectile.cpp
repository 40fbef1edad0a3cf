/*
 * Strikes a box around a called-down position. FireProjectile places the object and stores the hit
 * values, OnStart subscribes to the animation's start and finish events, and each physics step
 * queries the box. Once the start event has armed it, the first step that finds a collider strikes
 * everything found and destroys the object; the finish event destroys it even when nothing was
 * hit.
 */
#include "effects/lightning_projectile.h"

#include "core/animation_event_handler.h"
#include "effects/strike.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

void lightningProjectile::FireProjectile(glm::vec2 playerPos, int faceDirection, float damage_,
                                         float knockbackStrength_, glm::vec2 knockbackAngle_) {
  transform().SetPosition(glm::vec3(playerPos, 0.0f));
  FaceingDirection = faceDirection;
  knockbackAngle = knockbackAngle_;
  damage = damage_;
  knockbackStrength = knockbackStrength_;
}

void lightningProjectile::OnStart() {
  rb = GetComponent<engine::Rigidbody2D>();
  if (rb) rb->SetGravityScale(0);
  eventHandler = GetComponent<AnimationEventHandler>();
  if (eventHandler) {
    finish_ = eventHandler->OnSkillFinish.Subscribe(*this, [this] { DisGamobj(); });
    start_ = eventHandler->OnSkillStart.Subscribe(*this, [this] { StartSkill(); });
  }
}

void lightningProjectile::OnDestroy() {
  finish_.Remove();
  start_.Remove();
}

void lightningProjectile::OnPhysicsStep() {
  const glm::vec2 centre = glm::vec2(transform().position()) + Hitbox.center();
  const std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapBoxAll(centre, Hitbox.size(), 0, whatIsPlayer);
  // Nothing in this class clears the flag, so an empty box after arming just waits for the next
  // step, and a target that walks in late is still struck.
  if (hits.empty() || !readyShoot) return;
  for (engine::Collider2D* c : hits)
    StrikeTarget(c->gameObject(), damage, knockbackAngle, knockbackStrength, FaceingDirection);
  engine::Destroy(&gameObject());
}

void lightningProjectile::StartSkill() { readyShoot = true; }

void lightningProjectile::DisGamobj() { engine::Destroy(&gameObject()); }
