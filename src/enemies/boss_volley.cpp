/*
 * Adds rings of projectiles to a boss's attack events. TriggerAttack picks the ring and the damage
 * stat by the type of the running attack state, and Loose spreads the shots evenly over a full
 * circle, either as strikes around the target or as shots flying outwards from the boss. Ranged
 * and melee rings share one volley counter, which alternates the rotation of successive rings.
 */
#include "enemies/boss_volley.h"

#include <cmath>
#include <numbers>

#include "core/base_stats.h"
#include "core/movement.h"
#include "effects/lightning_projectile.h"
#include "effects/projectile.h"
#include "enemies/animation_to_state_mechine.h"
#include "enemies/enemy_roster.h"
#include "enemies/entity.h"
#include "enemies/finite_state_machine.h"
#include "enemies/states/melee_attack_state.h"
#include "enemies/states/range_attack_state.h"
#include "engine/object/api.h"
#include "engine/data/assets.h"

std::shared_ptr<const D_BossVolley> D_BossVolley::Load(std::string_view kind) {
  return engine::GetAsset<D_BossVolley>("data/enemies/" + std::string(kind) + "/D_BossVolley.json");
}

void BossVolley::OnCreate() {
  if (!entity) entity = GetComponent<Entity>();
}

void BossVolley::TriggerAttack() {
  Entity* boss = entity.get();
  if (!boss || !data || !boss->stats || !boss->atsm || !boss->stateMachine) return;
  AttackState* attack = boss->atsm->attackState;
  // Only the attack that is running: an event of a clip still fading out after a stun loosens nothing.
  if (!attack || boss->stateMachine->currentState != attack) return;
  engine::GameObject* player = EnemyRoster::Get().Player();
  // Without a player the boss's own position is the target, so a ring laid around the target
  // closes around the boss.
  const glm::vec2 target = player ? glm::vec2(player->transform().position()) : boss->Position();
  if (dynamic_cast<RangeAttackState*>(attack)) {
    Loose(data->onRanged, boss->stats->Attribute(attr::kBase, attr::kSkillDamage).CurrentValue(), target);
  } else if (dynamic_cast<MeleeAttackState*>(attack)) {
    Loose(data->onMelee, boss->stats->Attribute(attr::kBase, attr::kAttack).CurrentValue(), target);
  }
}

void BossVolley::Loose(const BossRing& ring, float damage, glm::vec2 target) {
  Entity* boss = entity.get();
  if (!boss || ring.projectile.empty() || ring.count <= 0) return;
  // The share is per shot and is not divided by the count: damage 20 with a damageShare of 0.5
  // gives 10 to each shot.
  const float share = damage * ring.damageShare;
  const ::Movement* move = boss->Movement();
  const int facing = move ? move->FaceingDirection : 1;
  // Every other ring is turned by half a gap, so a player who found the gap between two shots must move.
  const float turn = (volleys_ % 2) ? std::numbers::pi_v<float> / static_cast<float>(ring.count) : 0.0f;
  // Counted after the early returns, so a call that looses nothing leaves the alternation as it
  // was. With a count of 8, the first ring starts at 0 degrees and the second at 22.5.
  ++volleys_;
  const glm::vec2 from = boss->Position();
  for (int i = 0; i < ring.count; ++i) {
    // In an unturned ring of 8, shot 2 gets a quarter turn and flies along (0, 1).
    const float a = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(ring.count);
    const glm::vec2 way(std::cos(a), std::sin(a));
    if (ring.aroundTarget > 0.0f) {
      // The direction has length 1, so aroundTarget is the ring's radius in world units.
      const glm::vec2 at = target + way * ring.aroundTarget;
      engine::GameObject* strike = engine::Instantiate(ring.projectile, glm::vec3(at, 0.0f));
      if (auto* bolt = strike ? strike->GetComponent<lightningProjectile>() : nullptr)
        bolt->FireProjectile(at, facing, share, 5, glm::vec2(1, 0));
      continue;
    }
    engine::GameObject* shot = engine::Instantiate(ring.projectile, glm::vec3(from + way * 0.6f, 0.0f));
    if (!shot) continue;
    // The launch overload used below leaves the rotation alone, so the shot is turned to its
    // flight direction here.
    shot->transform().Rotate(glm::vec3(0, 0, glm::degrees(a)));
    // Straight out: a ring that homed in would close into one shot.
    if (auto* flight = shot->GetComponent<Projectile>())
      flight->FireProjectile(EnemyType::rangeEnemy, way, ring.speed, facing, share, 5, glm::vec2(1, 0));
  }
}

const engine::OperationTable* BossVolley::Operations() const {
  static const auto table =
      engine::OperationTable(engine::Component::Operations()).Add("TriggerAttack", &BossVolley::TriggerAttack);
  return &table;
}
