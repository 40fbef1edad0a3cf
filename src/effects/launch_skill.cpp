/*
 * Drives a straight-flying projectile: the launch call stores the flight and hit values, OnStart
 * turns them into a rigidbody velocity, Update keeps the hit circle on the fire point, and each
 * physics step queries that circle. The launch has to come before OnStart, because the velocity is
 * set there only once. The first contact, or the lifetime running out, destroys the object.
 */
#include "effects/launch_skill.h"

#include "effects/strike.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

void LaunchSkill::FireProjectile(engine::Transform* target, glm::vec2 angle_, float speed_, int faceDirection,
                                 float damage_, float knockbackStrength_, glm::vec2 knockbackAngle_) {
  // The rotation is copied before StoreShot, because a zero angle falls back on the right vector
  // of the rotation just set.
  if (target) transform().SetRotation(target->rotation());
  StoreShot(angle_, speed_, faceDirection, damage_, knockbackStrength_, knockbackAngle_);
}

void LaunchSkill::StoreShot(glm::vec2 angle_, float speed_, int faceDirection, float damage_, float knockbackStrength_,
                            glm::vec2 knockbackAngle_) {
  // The squared length is compared, so vectors shorter than 0.00001 count as zero. Other angles
  // keep their length, which scales the flight: (2, 0) at speed 3 flies at 6.
  if (glm::dot(angle_, angle_) < 1e-10f) angle_ = glm::vec2(transform().right());
  angle = angle_;
  speed = speed_;
  FaceingDirection = faceDirection;
  knockbackAngle = knockbackAngle_;
  damage = damage_;
  knockbackStrength = knockbackStrength_;
}

void LaunchSkill::DestroyGameObj() { engine::Destroy(&gameObject()); }

glm::vec3 LaunchSkill::FirePoint() const { return firePos ? firePos->position() : transform().position(); }

void LaunchSkill::OnStart() {
  rb = GetComponent<engine::Rigidbody2D>();
  if (rb) {
    rb->SetGravityScale(0);
    rb->SetVelocity(speed * angle);
  }
  // A physics step can come before the first frame; the hit circle must already sit on the projectile then.
  nowOffset = FirePoint();
  // A lifetime of 0 or less sets no timer, and the projectile then flies until it hits.
  if (lifeTime > 0) engine::Destroy(&gameObject(), lifeTime);
}

void LaunchSkill::Update() { nowOffset = FirePoint(); }

void LaunchSkill::OnPhysicsStep() { HitCheck(); }

void LaunchSkill::HitCheck() {
  const std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapCircleAll(glm::vec2(nowOffset), radius, whatIsPlayer);
  if (hits.empty()) return;
  if (!hitEffect.empty())
    hitEffectInstance = engine::Instantiate(hitEffect, transform().position(), transform().rotation());
  for (engine::Collider2D* c : hits)
    StrikeTarget(c->gameObject(), damage, knockbackAngle, knockbackStrength, FaceingDirection);
  // Whatever was found ends the flight, with or without the interfaces (walls in the mask stop it too).
  engine::Destroy(&gameObject());
}

const engine::OperationTable* LaunchSkill::Operations() const {
  static const auto table =
      engine::OperationTable(Component::Operations()).Add("DestroyGameObj", &LaunchSkill::DestroyGameObj);
  return &table;
}
