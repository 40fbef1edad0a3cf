#pragma once
// Boom: an explosion that waits for its animation. At the blast event it hurts everything in its box and knocks
// each target away from its centre; at the end of its animation it goes away.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/data/json_shapes.h"
#include "engine/object/object.h"

class AnimationEventHandler;

class Boom : public engine::Component {
 public:
  /// The blast: hits what is in the box and removes the explosion; an empty box leaves it waiting.
  void BoomTrigger();
  /// Removes the explosion.
  void BoomDis();

  engine::Ref<AnimationEventHandler> eventHandler;
  engine::json::RectData Hitbox;
  int whatIsPlayer = 0;
  float damage = 0;
  glm::vec2 knockbackAngle{1.0f, 0.0f};
  float knockbackStrength = 0;
  int knockDirection = 1;
  glm::vec2 offset{0.0f};  ///< box centre, fixed before the first frame

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  engine::Subscription display_, boom_;
};
