#pragma once
// EffectLifetime: removes a short-lived effect (a hit spark, a floating number) a set time after it appears,
// drifting it upwards meanwhile when asked.
#include <glm/glm.hpp>

#include "engine/object/component.h"

class EffectLifetime : public engine::Component {
 public:
  float lifeTime = 0.5f;        ///< seconds until the object removes itself
  glm::vec2 drift{0.0f, 0.0f};  ///< world units per second it moves while it lives

 protected:
  void OnStart() override;
  void Update() override;
};
