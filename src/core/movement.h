#pragma once
// Movement: the one writer of an entity's velocity and facing. Requests go to a workspace and reach the body
// only while CanSetVelocity is true, which is how a knockback locks out every other movement.
#include <glm/glm.hpp>

#include "core/core_component.h"
#include "engine/object/object.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

class Movement : public CoreComponent {
 public:
  /// The entity's body: on this object or its nearest ancestor that has one (the entity root).
  engine::Ref<engine::Rigidbody2D> rb;
  /// true: requests reach the body; false: they stay in the workspace (knockback lock) and are not replayed.
  bool CanSetVelocity = true;
  /// Horizontal facing, +1 right, -1 left.
  int FaceingDirection = 1;
  /// Vertical facing sign (some enemies), +1 or -1.
  int FaceingDirectionY = 1;
  /// The body's velocity as last read (each logic step) or last applied.
  glm::vec2 currentVelocity{0.0f};
  /// The last requested velocity.
  glm::vec2 workspace{0.0f};

  /// currentVelocity := the body's velocity.
  void LogicUpdate() override;

  void SetVelocity(glm::vec2 velocity);
  void SetVelocity(float velocityx, float velocityy);
  /// (direction.x, direction.y) × velocity; the direction is not normalized.
  void SetVelocity(float velocity, glm::vec2 direction);
  /// The angle normalized (length 1e-5 or less gives (0, 0)), then (x × velocity × dirction, y × velocity).
  void SetVelocity(float velocity, glm::vec2 angle, int dirction);
  /// (velocity, currentVelocity.y).
  void SetVelocityX(float velocity);
  /// (velocity, the body's live y velocity).
  void SetEntityVelocityX(float velocity);
  /// (the body's live x velocity, velocity).
  void SetEntityVelocityY(float velocity);

  /// Turns towards a horizontal input in [-1, 1]: 0 does nothing; otherwise the input rounds to the nearest
  /// whole number (halves to even) and a result of +1 or -1 that differs from FaceingDirection turns the entity.
  /// Inputs that round to 0 (up to ±0.5) leave the facing alone.
  void CheckIfShouldFilp(float xInput);
  /// Negates FaceingDirection and turns the body half a turn about the vertical axis (mirrors its children).
  void Filp();
  /// Negates FaceingDirectionY; no rotation.
  void FilpY();
  /// Both of the above in one.
  void FilpXY();

 protected:
  /// Registers with the Core, finds the body, faces right and up, unlocks velocity.
  void OnCreate() override;

 private:
  /// Applies the workspace to the body when velocity writes are allowed.
  void SetFinalVelocity();
  /// The transform turned by Filp: the body's object, else the entity root.
  engine::Transform* BodyTransform() const;
};
