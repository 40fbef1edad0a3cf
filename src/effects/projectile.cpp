/*
 * Adds homing to the straight projectile, depending on the enemy type stored at launch. For
 * wankEnemy each physics step looks for a collider on the player's layer and sets the velocity
 * anew before the inherited hit check; other types keep the velocity set at start.
 */
#include "effects/projectile.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

void Projectile::FireProjectile(EnemyType enemyType_, glm::vec2 angle_, float speed_, int faceDirection, float damage_,
                                float knockbackStrength_, glm::vec2 knockbackAngle_) {
  StoreShot(angle_, speed_, faceDirection, damage_, knockbackStrength_, knockbackAngle_);
  enemyType = enemyType_;
}

void Projectile::OnPhysicsStep() {
  if (enemyType == EnemyType::wankEnemy) {
    const glm::vec2 here = glm::vec2(transform().position());
    detectedObject = engine::Physics2D::OverlapCircle(here, longAttackRange, engine::LayerBit(kPlayerLayer));
    // Used when no target is in range: the shot returns to its launch velocity instead of keeping
    // the last homing one.
    glm::vec2 velocity = speed * angle;
    if (detectedObject) {
      // Not normalised either: the homing shot slows down as it closes in.
      const glm::vec2 target = glm::vec2(detectedObject->gameObject().transform().position());
      const engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
      const float h = sprite ? sprite->bounds().size.y : 0.0f;
      // With speed 2 and h = 0, a target 3 units to the right gives (6, 0), and at 1 unit (2, 0).
      velocity = speed * glm::vec2(target.x - here.x, target.y - here.y - h / 2);
    }
    if (rb) rb->SetVelocity(velocity);
  }
  HitCheck();
}
