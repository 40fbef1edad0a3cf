// The six enemy templates, one per kind, and what a dead enemy leaves behind. Each kind has its own look, an
// animation controller with a clip per state, its data set in assets/data/enemies/<kind>/ and its death drops;
// any of them can become an elite.
#include <string>

#include "content/art/elite_art.h"
#include "content/draw_order.h"
#include "content/art/enemy_art.h"
#include "content/registrations.h"
#include "content/templates/enemy_kind.h"
#include "enemies/elite.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "engine/object/api.h"
#include "engine/render/sprite_renderer.h"

namespace {

/// One of the six kinds: an enemy that the room placer may make an elite (dormant until then).
template <class E>
void Kind(engine::GameObject& root, const std::string& kind, EnemyType type, BuffEnemyType buff) {
  BuildKind<E>(root, kind, type, buff);
  root.AddComponent<Elite>();
  AddEliteAura(root);
}

void BuildCharger(engine::GameObject& root) {
  Kind<Enemy1>(root, "charger", EnemyType::meleeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildCaster(engine::GameObject& root) {
  Kind<Enemy2>(root, "caster", EnemyType::rangeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildWarlock(engine::GameObject& root) {
  Kind<Enemy3>(root, "warlock", EnemyType::wankEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildGuard(engine::GameObject& root) {
  Kind<Enemy4>(root, "guard", EnemyType::meleeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildHealer(engine::GameObject& root) {
  Kind<Enemy5>(root, "healer", EnemyType::BuffEnemy, BuffEnemyType::hpEnemy);
}
void BuildDrainer(engine::GameObject& root) {
  Kind<Enemy6>(root, "drainer", EnemyType::deBuffEnemy, BuffEnemyType::deHpEnemy);
}

// What stays on the floor once a dead enemy has vanished.
void BuildRemains(engine::GameObject& root) {
  EnsureEnemyArt();
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite("enemy_remains");
  renderer->SetSortingOrder(draw_order::kPickup - 1);
}

}  // namespace

void content::RegisterEnemyTemplates() {
  engine::Templates::Register("enemy_charger", BuildCharger);
  engine::Templates::Register("enemy_caster", BuildCaster);
  engine::Templates::Register("enemy_warlock", BuildWarlock);
  engine::Templates::Register("enemy_guard", BuildGuard);
  engine::Templates::Register("enemy_healer", BuildHealer);
  engine::Templates::Register("enemy_drainer", BuildDrainer);
  engine::Templates::Register("enemy_remains", BuildRemains);
}
