// The bosses: each grown from one of the enemy kinds, with its own look, a wider body, its own data
// (assets/data/enemies/boss_<name>/: many times the health and poise, its own sounds) and a ring attack on top
// of its kind's states.
#include "content/art/boss_art.h"
#include "content/registrations.h"
#include "content/templates/enemy_kind.h"
#include "enemies/boss_volley.h"
#include "enemies/enemy1.h"
#include "enemies/enemy3.h"
#include "engine/object/api.h"

namespace {

constexpr float kBossRadius = 0.7f;

template <class E>
void BuildBoss(engine::GameObject& root, const std::string& kind, EnemyType type) {
  EnsureBossArt();
  E* boss = BuildKind<E>(root, kind, type, BuffEnemyType::NobuffEnemy, kBossRadius);
  boss->soundDistance = 18;  // heard across its room
  auto* volley = root.AddComponent<BossVolley>();
  volley->data = D_BossVolley::Load(kind);
  volley->entity = boss;
}

// A charger grown into a heap of rock: it rushes, and every blow of its fists sends a ring of stone shards out.
void BuildBrute(engine::GameObject& root) { BuildBoss<Enemy1>(root, "boss_brute", EnemyType::meleeEnemy); }
// A warlock grown into a storm: its close spell is a ring of orbs, its far spell lightning all round the player.
void BuildCaller(engine::GameObject& root) { BuildBoss<Enemy3>(root, "boss_caller", EnemyType::wankEnemy); }

}  // namespace

void content::RegisterBossTemplates() {
  engine::Templates::Register("boss_brute", BuildBrute);
  engine::Templates::Register("boss_caller", BuildCaller);
}
