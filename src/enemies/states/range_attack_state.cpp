/*
 * Fires an enemy's ranged attack. Enter plays the sound and takes the mana, PhysicsUpdate keeps
 * the enemy facing its target, and TriggerAttack spawns the prefab and hands it the damage and
 * direction. Both enemy types share the spawning; they differ in the script they look for on the
 * spawned object and in what they tell it.
 */
#include "enemies/states/range_attack_state.h"

#include "core/base_stats.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "effects/lightning_projectile.h"
#include "effects/projectile.h"
#include "enemies/enemy_sounds.h"
#include "enemies/entity.h"
#include "enemies/states/melee_attack_state.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"

RangeAttackState::RangeAttackState(Entity* entity, FiniteStateMachine* stateMachine, std::string animBoolName,
                                   engine::Transform* attackPosition, std::shared_ptr<const D_RangeAttackState> data)
    : AttackState(entity, stateMachine, std::move(animBoolName), attackPosition), stateData(std::move(data)) {}

void RangeAttackState::Enter() {
  AttackState::Enter();
  if (engine::AudioSource* audio = entity->audioSource.get(); audio && audio->enabled()) {
    audio->SetClip(EnemySound(stateData->rangeAttackClip));
    audio->Play();
  }
  // The cost is taken before it is known whether a shot will follow: TriggerAttack can still
  // return without firing, and nothing is paid back here.
  if (entity->stats)
    if (::DamageReceiver* own = DamageReceiver())
      own->DecreaseAttribute(entity->stats->Attribute(attr::kBase, attr::kManaCost).CurrentValue(), attr::kBase,
                             attr::kMP);
}

void RangeAttackState::PhysicsUpdate() {
  AttackState::PhysicsUpdate();
  FaceTarget();
}

void RangeAttackState::TriggerAttack() {
  AttackState::TriggerAttack();
  const EnemyType type = entity->enemyType;
  if (type != EnemyType::rangeEnemy && type != EnemyType::wankEnemy) return;
  // The target is looked up at the moment of firing; if there is none, no projectile is spawned.
  engine::Collider2D* target = DetectedObject();
  if (!target || !entity->stats) return;
  if (stateData->projectile.empty()) return;
  const glm::vec3 from = attackPosition ? attackPosition->position() : entity->transform().position();
  const glm::quat turn = attackPosition ? attackPosition->rotation() : entity->transform().rotation();
  engine::GameObject* shot = engine::Instantiate(stateData->projectile, from, turn);
  if (!shot) return;
  projectile = shot;
  const glm::vec2 t = glm::vec2(target->gameObject().transform().position());
  const glm::vec2 e = entity->Position();
  ::Movement* move = Movement();
  const int f = move ? move->FaceingDirection : 1;
  const float damage = entity->stats->Attribute(attr::kBase, attr::kSkillDamage).CurrentValue();
  if (type == EnemyType::rangeEnemy) {
    projecileScipt = shot->GetComponent<Projectile>();
    const engine::SpriteRenderer* own = entity->GetComponent<engine::SpriteRenderer>();
    const float w = own ? own->bounds().size.x : 0.0f;
    // Takes half the enemy's own width off the horizontal distance. With the enemy at x = 2, w = 2
    // and the target at x = 8, facing 1 gives 8 - 2 - 1 = 5; with the target at x = -4 and the
    // other facing it gives -4 - 2 + 1 = -5.
    angleShoot = f == 1 ? glm::vec2(t.x - e.x - w / 2, t.y - e.y) : glm::vec2(t.x - e.x + w / 2, t.y - e.y);
    // The sprite is turned by the full offset t - e, not by the shortened angleShoot.
    shot->transform().Rotate(glm::vec3(0, 0, SignedAngleFromRight(t - e)));
    if (projecileScipt)
      projecileScipt->FireProjectile(type, angleShoot, stateData->projectileSpeed, f, damage, 5, glm::vec2(1, 0));
  } else {
    lightningProjectile = shot->GetComponent<::lightningProjectile>();
    // The lightning is given the target's position at this moment, not a direction.
    if (lightningProjectile) lightningProjectile->FireProjectile(t, f, damage, 5, glm::vec2(1, 0));
  }
}
