#pragma once
// Peickle: the spike trap. Its spikes come up and go down on a fixed rhythm; when the animation strikes, whatever
// of the target layers stands on the plate takes the floor number in damage and is pushed back against the
// way the player's movement faces.
#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

class Movement;

class Peickle : public engine::Component {
 public:
  /// Layers the spikes hurt.
  int whatIsPlayer = 0;
  engine::Ref<engine::Animator> prickleAnimator;
  /// The movement of the object tagged "Movement" (the player's): its facing sets the push direction.
  engine::Ref<Movement> Pricklemovement;
  /// Seconds since the last phase change.
  float interval = 0.0f;
  /// Game time of the last phase change.
  float lastTime = 0.0f;
  engine::Ref<engine::AudioSource> source;
  float soundDistance = 10.0f;
  engine::Ref<engine::GameObject> player;
  glm::vec2 knockbackAngle{1.0f, 0.0f};
  float knockbackStrength = 10.0f;
  float onPrickleTime = 2.0f;
  float offPrickleTime = 2.0f;
  bool onPrickle = false;
  bool offPrickle = true;

  /// The strike (an animation event): hurts and pushes everything of the target layers on the plate.
  void OnPrickle();
  /// An animation-event target that does nothing.
  void OffPrickle() {}

  const engine::OperationTable* Operations() const override;

 protected:
  void OnStart() override;
  void Update() override;
};
