#pragma once
// Wall_Bow: the arrow of a wall launcher. It falls straight down and ends on the first thing of its layers it
// touches, hurting it by the floor number and pushing it.
#include <glm/glm.hpp>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace engine {
class Rigidbody2D;
}

class Wall_Bow : public engine::Component {
 public:
  int whatIsPlayer = 0;
  /// Radius of the hit circle.
  float radius = 0.2f;
  float speed = 6.0f;
  float knockbackStrength = 6.0f;
  glm::vec2 knockbackAngle{0.0f, 1.0f};
  engine::Ref<engine::Rigidbody2D> rb;
  /// Centre of the hit circle relative to the arrow.
  glm::vec3 offset{0.0f};
  /// Where the hit circle is centred now.
  glm::vec3 nowOffset{0.0f};
  engine::Ref<engine::AudioSource> source;
  float soundDistance = 10.0f;
  engine::Ref<engine::GameObject> player;

  /// Removes the arrow.
  void DestroyGameObj();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;
  void OnPhysicsStep() override;
};
