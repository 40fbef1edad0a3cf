#pragma once
// LaunchSkill: a projectile that flies in a straight line at a constant velocity and ends at its first contact.
// The launcher creates it and calls FireProjectile in the same frame, before its first frame.
#include <string>

#include <glm/glm.hpp>

#include "core/launchable.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

class LaunchSkill : public engine::Component, public ILaunchable {
 public:
  /// Copies `target`'s rotation, then stores the flight and hit values. A zero angle flies along the object's
  /// right vector.
  void FireProjectile(engine::Transform* target, glm::vec2 angle, float speed, int faceDirection, float damage,
                      float knockbackStrength, glm::vec2 knockbackAngle) override;
  /// Removes the projectile.
  void DestroyGameObj();

  const engine::OperationTable* Operations() const override;

  std::string hitEffect;                 ///< template created where it hits; empty for none
  int whatIsPlayer = 0;                  ///< layers it hits
  float radius = 0.25f;                  ///< hit circle radius
  engine::Transform* firePos = nullptr;  ///< child point at the centre of the hit circle
  /// Seconds a projectile that never hits keeps flying before it removes itself.
  float lifeTime = 5.0f;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<engine::GameObject> hitEffectInstance;
  glm::vec3 nowOffset{0.0f};
  float speed = 0;
  int FaceingDirection = 1;
  float damage = 0;
  float knockbackStrength = 0;
  glm::vec2 knockbackAngle{0.0f};
  glm::vec2 angle{0.0f};  ///< velocity = speed × angle, not normalised

 protected:
  void OnStart() override;
  void Update() override;
  void OnPhysicsStep() override;

  /// Stores the values every launcher hands over; a zero angle becomes the object's right vector.
  void StoreShot(glm::vec2 angle, float speed, int faceDirection, float damage, float knockbackStrength,
                 glm::vec2 knockbackAngle);
  /// The circle query at nowOffset: damages and knocks back everything found, then removes the projectile.
  void HitCheck();
  /// Where the hit circle is centred now.
  glm::vec3 FirePoint() const;
};
