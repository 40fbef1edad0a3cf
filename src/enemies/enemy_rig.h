#pragma once
// The object layout every enemy shares: the root with its body, sprite, animator, sound and type component;
// a Core with the attribute, movement, senses, damage, knockback, poise, death and particle components; the
// attack positions; and a small world-space canvas with the HP and MP bars.
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BaseStats;
class Core;
class Entity;

/// How one enemy kind looks and is put together.
struct EnemyBody {
  std::string controller;                       ///< animator controller name; empty for none
  std::string sprite;                           ///< sprite shown before the animator runs
  std::string statsFile;                        ///< asset data file with the attribute lists; empty: test defaults
  std::string numberTemplate = "DamageNumber";  ///< floating damage number
  std::string hitParticles = "HitParticles";    ///< sparks where a hit lands
  float radius = 0.35f;                         ///< body and hurt circle
  int bodyLayer = 12;                           ///< solid body (walls, other bodies)
  int hurtLayer = 11;                           ///< what the player's weapons and the healers' scans find
  glm::vec2 rangedAttackPosition{0.5f, 0.1f};
};

struct EnemyParts {
  Core* core = nullptr;
  BaseStats* stats = nullptr;
  engine::GameObject* combat = nullptr;  ///< the hurt collider and the receivers
  engine::Transform* meleeAttackPosition = nullptr;
  engine::Transform* rangedAttackPosition = nullptr;
  engine::GameObject* canvas = nullptr;
};

/// Builds everything under `root` (which already carries `entity`) and wires the entity's editor fields:
/// stats, bars, canvas, combat object, audio and its attack positions. The melee attack position sits at the
/// centre of the entity data's melee box, so give the entity its data first.
EnemyParts BuildEnemyBody(engine::GameObject& root, Entity& entity, const EnemyBody& body);

/// The attribute lists used when a body names no stats file: every index the game addresses, plain values.
void FillDefaultEnemyStats(BaseStats& stats);
