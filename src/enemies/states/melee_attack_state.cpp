/*
 * Carries out an enemy's close attack in a way that depends on its enemyType. Enter plays the
 * sound, PhysicsUpdate keeps looking for a player in long range, and TriggerAttack does the damage
 * when it is called. The box of targets is queried only at that moment, while the projectile uses
 * what the latest physics step found.
 */
#include "enemies/states/melee_attack_state.h"

#include <cmath>

#include "core/base_stats.h"
#include "core/damageable.h"
#include "core/movement.h"
#include "effects/projectile.h"
#include "effects/strike.h"
#include "enemies/enemy_sounds.h"
#include "enemies/entity.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

float SignedAngleFromRight(glm::vec2 v) {
  // Below this length the direction is treated as undefined. Otherwise (0, 2) gives 90 and (0, -2)
  // gives -90.
  if (glm::length(v) < 1e-15f) return 0.0f;
  return glm::degrees(std::atan2(v.y, v.x));
}

MeleeAttackState::MeleeAttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                                   engine::Transform* attackPosition, std::shared_ptr<const D_MeleeAttack> data)
    : AttackState(entity, stateMachine, std::move(animBoolName), attackPosition), stateData(std::move(data)) {}

void MeleeAttackState::Enter() {
  AttackState::Enter();
  if (engine::AudioSource* audio = entity->audioSource.get(); audio && audio->enabled()) {
    audio->SetClip(EnemySound(stateData->meleeAttackClip));
    audio->Play();
  }
}

void MeleeAttackState::PhysicsUpdate() {
  AttackState::PhysicsUpdate();
  const D_Entiry& data = *entity->entityData;
  // Refreshed on each physics step, so a player who has left the circle by the time of the strike
  // is no longer shot at.
  detectedObjectWank = engine::Physics2D::OverlapCircle(entity->Position(), data.longAttackRange, data.whatIsPlayer);
}

void MeleeAttackState::FindTargets() {
  const D_Entiry& data = *entity->entityData;
  // Without an attack position the box is centred on the enemy itself.
  const glm::vec2 centre = attackPosition ? glm::vec2(attackPosition->position()) : entity->Position();
  detectedObj = engine::Physics2D::OverlapBoxAll(centre, data.meleeAttackRect.size(), 0, data.whatIsPlayer);
}

void MeleeAttackState::TriggerAttack() {
  AttackState::TriggerAttack();
  // The damage comes from the stats, so an enemy without them strikes nothing.
  if (!entity->stats) return;
  const float attack = entity->stats->Attribute(attr::kBase, attr::kAttack).CurrentValue();
  ::Movement* move = Movement();
  const int f = move ? move->FaceingDirection : 1;
  switch (entity->enemyType) {
    case EnemyType::meleeEnemy:
    case EnemyType::rangeEnemy:
      FindTargets();
      for (engine::Collider2D* c : detectedObj) {
        engine::GameObject& target = c->gameObject();
        const bool hurt =
            StrikeTarget(target, attack, stateData->knockbackAngle.value(), stateData->knockbackStrength, f);
        // The particle appears only on targets that StrikeTarget reports as hurt.
        if (hurt && !stateData->particlePrefab.empty())
          engine::Instantiate(stateData->particlePrefab, target.transform().position());
      }
      break;
    case EnemyType::wankEnemy: {
      if (!detectedObjectWank || stateData->projectile.empty()) break;
      const glm::vec3 from = attackPosition ? attackPosition->position() : entity->transform().position();
      const glm::quat turn = attackPosition ? attackPosition->rotation() : entity->transform().rotation();
      engine::GameObject* shot = engine::Instantiate(stateData->projectile, from, turn);
      if (!shot) break;
      projectile = shot;
      projecileScipt = shot->GetComponent<Projectile>();
      // The aim is measured from the enemy's own position, although the shot starts at
      // attackPosition when there is one.
      angleShoot = glm::vec2(detectedObjectWank->gameObject().transform().position()) - entity->Position();
      shot->transform().Rotate(glm::vec3(0, 0, SignedAngleFromRight(angleShoot)));
      if (projecileScipt)
        projecileScipt->FireProjectile(entity->enemyType, angleShoot, stateData->projectileSpeed, f, attack, 5,
                                       glm::vec2(1, 0));
      break;
    }
    // This type takes its attack value off the target's kMP and does not go through StrikeTarget,
    // so no knockback data is used.
    case EnemyType::dogEnemy:
      FindTargets();
      for (engine::Collider2D* c : detectedObj)
        if (auto* damageable = c->gameObject().GetComponent<IDamageable>())
          damageable->DecreaseAttribute(attack, attr::kBase, attr::kMP);
      break;
    default: break;
  }
}
