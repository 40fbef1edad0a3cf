#pragma once
// Projectile: an enemy's projectile. Flies like LaunchSkill; launched by a wankEnemy it homes in on the player.
#include "core/enemy_type.h"
#include "effects/launch_skill.h"

namespace engine {
class Collider2D;
}

class Projectile : public LaunchSkill {
 public:
  using LaunchSkill::FireProjectile;
  /// Stores the flight and hit values; a zero angle flies along the object's current right vector.
  void FireProjectile(EnemyType enemyType, glm::vec2 angle, float speed, int faceDirection, float damage,
                      float knockbackStrength, glm::vec2 knockbackAngle);

  float longAttackRange = 5;  ///< how far a homing projectile looks for the player
  EnemyType enemyType = EnemyType::meleeEnemy;
  engine::Ref<engine::Collider2D> detectedObject;  ///< current homing target

  /// The player's physics layer, which a homing projectile looks for.
  static constexpr int kPlayerLayer = 10;

 protected:
  void OnPhysicsStep() override;
};
