#pragma once
// Small touches that make the rules readable at a glance: a fighter flashes when hurt, a drop pops out of
// the ground, a marker bobs over the way down.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class BaseStats;

/// On an object with a sprite and a Core below it: tints the sprite hurt-red for a moment whenever its
/// health drops.
class HitFlash : public engine::Component {
 public:
  glm::vec4 flashColor{1.0f, 0.35f, 0.3f, 1.0f};
  float seconds = 0.12f;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  engine::Ref<BaseStats> stats_;
  engine::Ref<engine::SpriteRenderer> sprite_;
  float lastHp_ = 0.0f;
  float until_ = -1.0f;
  bool tinted_ = false;
};

/// Grows its object from small to a little too big and back while it hops, once, then removes itself.
class PopIn : public engine::Component {
 public:
  float seconds = 0.3f;
  float hop = 0.35f;  ///< world units at the top of the hop

 protected:
  void OnStart() override;
  void Update() override;

 private:
  float born_ = 0.0f;
  glm::vec3 home_{0.0f};
};

/// Bobs its object up and down about where it was placed.
class Bob : public engine::Component {
 public:
  float height = 0.15f;
  float period = 1.2f;

 protected:
  void OnStart() override;
  void Update() override;

 private:
  glm::vec3 home_{0.0f};
};

/// Makes the way down unmistakable: a glowing arrow bobbing over `exit`.
void MarkExit(engine::GameObject& exit);
