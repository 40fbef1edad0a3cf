/*
 * Builds the player that enemy tests sense and hit, and reads back what happened to it. MakePlayer
 * assembles a tagged root with a core, stats, movement and a trigger hurt circle carrying the
 * damage and knockback receivers; the readers then find those parts again through the root's
 * children. It also registers the placeholder sprites, including the one MakeEnemy names by
 * default, so tests call it before making enemies.
 */
#include "enemy_fixture.h"

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace {
void EnsureTestSprites() {
  if (!engine::SpriteLibrary::Has("test_enemy")) engine::MakeSprite("test_enemy", engine::Bitmap(16, 16, {200, 0, 0}));
  if (!engine::SpriteLibrary::Has("test_player"))
    engine::MakeSprite("test_player", engine::Bitmap(16, 24, {0, 0, 200}));
}

BaseStats* StatsOf(engine::GameObject& player) { return player.GetComponentInChildren<BaseStats>(); }
}  // namespace

engine::GameObject* EnemyTest::MakePlayer(glm::vec2 at) {
  EnsureTestSprites();
  engine::GameObject* root = engine::CreateGameObject("player");
  // The root stays inactive until the last child is attached, so its components come to life with
  // the whole body in place.
  root->SetActive(false);
  root->SetTag("Player");
  root->transform().SetPosition(glm::vec3(at, 0));
  auto* rb = root->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::BodyType::Kinematic);
  root->AddComponent<engine::SpriteRenderer>()->SetSprite("test_player");
  engine::GameObject* coreObj = engine::CreateGameObject("Core", &root->transform());
  coreObj->AddComponent<Core>();
  auto* stats = engine::CreateGameObject("Stats", &coreObj->transform())->AddComponent<BaseStats>();
  FillDefaultEnemyStats(*stats);
  engine::CreateGameObject("Movement", &coreObj->transform())->AddComponent<Movement>();
  engine::GameObject* hurt = engine::CreateGameObject("Hurt", &coreObj->transform());
  hurt->SetLayer(10);
  auto* collider = hurt->AddComponent<engine::CircleCollider2D>();
  collider->SetRadius(0.4f);
  collider->SetIsTrigger(true);
  hurt->AddComponent<DamageReceiver>();
  hurt->AddComponent<KnockBackReceiver>();
  root->SetActive(true);
  return root;
}

float EnemyTest::PlayerHP(engine::GameObject& player) { return StatsOf(player)->BaseAttribute.at(0).CurrentValue(); }
float EnemyTest::PlayerMP(engine::GameObject& player) { return StatsOf(player)->BaseAttribute.at(1).CurrentValue(); }
bool EnemyTest::PlayerKnockedBack(engine::GameObject& player) {
  return player.GetComponentInChildren<KnockBackReceiver>()->isKnockBackActive;
}

// Exact float equality works here because a state entered in this frame stored the same clock
// value that is compared. The names come out in the order of the argument, not in the order of
// entry.
std::vector<std::string> EnemyTest::EnteredNow(const std::vector<State*>& states) {
  std::vector<std::string> out;
  for (State* s : states)
    if (s->startTime == engine::Time::time()) out.push_back(s->animBoolName);
  return out;
}
