#pragma once
// lightningProjectile: a strike called down on the player's position. Harmless during its wind-up; from the
// arming event of its animation on, anything in its box is struck and the strike ends.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/data/json_shapes.h"
#include "engine/object/object.h"

namespace engine {
class Rigidbody2D;
}
class AnimationEventHandler;

class lightningProjectile : public engine::Component {
 public:
  /// Moves the strike onto `playerPos` and stores the hit values.
  void FireProjectile(glm::vec2 playerPos, int faceDirection, float damage, float knockbackStrength,
                      glm::vec2 knockbackAngle);
  /// Arms the strike (its animation's OnSkillStart).
  void StartSkill();
  /// Removes the strike (its animation's OnSkillFinish).
  void DisGamobj();

  int whatIsPlayer = 0;
  engine::json::RectData Hitbox;  ///< relative to the object's position, not mirrored
  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<AnimationEventHandler> eventHandler;
  int FaceingDirection = 1;
  float damage = 0;
  float knockbackStrength = 0;
  glm::vec2 knockbackAngle{0.0f};
  bool readyShoot = false;

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  engine::Subscription finish_, start_;
};
