#pragma once
// State: one behaviour of an enemy. The base senses the world; subclasses act on it and raise outcome flags,
// and each enemy type's subclasses decide from those flags which state comes next.
#include <string>

#include <glm/glm.hpp>
#include <vector>

#include "engine/object/object.h"

namespace engine {
class Collider2D;
class GameObject;
}  // namespace engine
class Core;
class Movement;
class DamageReceiver;
class CollisionSenses;
class Entity;
class FiniteStateMachine;

class State {
 public:
  State(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName);
  virtual ~State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// Stamps the entry time, takes the buff attribute index, turns the animator bool on and senses the player.
  virtual void Enter();
  /// Per-frame sensing: the target, the hurt allies, the walls.
  virtual void LogicUpdate();
  /// Per-physics-step sensing of the player.
  virtual void PhysicsUpdate();
  virtual void DoChecks();
  /// Turns the animator bool off.
  virtual void Exit();

  // Lazily cached core components of the entity.
  ::Movement* Movement();
  ::DamageReceiver* DamageReceiver();
  ::CollisionSenses* CollisionSenses();

  FiniteStateMachine* stateMachine;
  Entity* entity;
  ::Core* core;
  engine::Ref<engine::GameObject> player;             ///< the current target
  engine::Ref<engine::Collider2D> EnemyMaxCollider;   ///< first hurt ally within maxChekcPlayerRange
  engine::Ref<engine::Collider2D> EnemyLongCollider;  ///< first hurt ally within longAttackRange
  /// The player within longAttackRange, this frame. Read it through DetectedObject(): the query is put off until
  /// something asks (only a ranged attack's event does), and answered for where the enemy stood at sensing.
  engine::Ref<engine::Collider2D> detectedObject;
  engine::Collider2D* DetectedObject();
  std::vector<engine::Collider2D*> buffDetectedObject;  ///< whatIsEnemy objects within maxChekcPlayerRange, this frame

  int statsAttNum = 0;
  bool wallCheckX = false;
  bool wallCheckY = false;
  bool minChekcPlayer = false;
  bool maxChekcPlayer = false;
  bool meleeAttack = false;
  bool longAttack = false;
  bool EnemyMaxHurted = false;
  bool EnemyRangeHurted = false;
  float startTime = 0;
  std::string animBoolName;

 protected:
  /// Velocity (0, 0) through Movement (held back during a knockback).
  void Stop();
  /// Turns the enemy to face `player`; nothing without a target.
  void FaceTarget();

 private:
  bool detectedPending = false;
  glm::vec2 detectedFrom{0.0f};
  void SenseBuffTargets(glm::vec2 here, const struct D_Entiry& data);

  engine::Ref<::Movement> movement;
  engine::Ref<::DamageReceiver> damageReceiver;
  engine::Ref<::CollisionSenses> collisionSenses;
};
