#pragma once
// Rigidbody2D: makes a game object a body of the 2D physics world.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/object/component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType {
  Dynamic,    ///< moved by its velocity and pushed by solid contacts
  Kinematic,  ///< moved by its velocity only; pushes dynamic bodies, is never pushed
  Static,     ///< does not move unless its transform is moved
};

/// The physics body of its object. Colliders on this object, and on descendants that have no body of their own,
/// are parts of this body. Units are world units (one tile is 1) and seconds.
///
/// Placement: before each physics step (and before any query) a body whose transform was moved by game code is
/// moved there; after the step the positions of dynamic and kinematic bodies are written back to their
/// transforms (and, for dynamic bodies without fixed rotation, their turn about z). The world has no gravity
/// unless it is given one (PhysicsWorld::SetGravity); the gravity scale multiplies it per body.
///
/// A disabled Rigidbody2D, or one on an inactive object, takes itself and all its colliders out of the
/// simulation, the trigger contacts and the queries until it is enabled again; it keeps its velocity.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void SetBodyType(BodyType type);

  /// Linear velocity, units per second. Static bodies always read (0, 0).
  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 velocity);

  /// World position of the body (x and y of its transform).
  glm::vec2 position() const;
  /// Moves the body and its transform there at once (the transform keeps its z).
  void SetPosition(glm::vec2 position);

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// True: contacts never turn the body (top-down characters).
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool on);

  /// Linear damping per second (0: the body keeps its speed until something stops it).
  float drag() const { return drag_; }
  void SetDrag(float drag);

  /// Mass of a dynamic body from its colliders' areas (density 1; 1 without colliders); 0 for other bodies.
  float mass() const;

  /// Adds a force (mass x units / s^2) that acts during the next physics step only. Dynamic bodies only.
  void AddForce(glm::vec2 force);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  void Leave();  // unregisters from the world and frees the body

  BodyType type_ = BodyType::Dynamic;
  glm::vec2 velocity_{0.0f};  // kept while there is no live body
  float gravityScale_ = 1.0f;
  bool fixedRotation_ = false;
  float drag_ = 0.0f;

  // Owned by the world.
  PhysicsWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // index in the world's list
  b2Body* body_ = nullptr;
  float writtenAngle_ = 0.0f;  // body angle last written to the transform
  std::uint64_t seen_ = 0;     // transform change count when last checked
};

}  // namespace engine
