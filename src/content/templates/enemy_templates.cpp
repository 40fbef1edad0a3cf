// The six enemy templates, one per kind, and what a dead enemy leaves behind. Each kind has its own look, an
// animation controller with a clip per state, its data set in assets/data/enemies/<kind>/ and its death drops;
// any of them can become an elite.
#include <string>

#include "content/art/elite_art.h"
#include "content/draw_order.h"
#include "content/art/enemy_art.h"
#include "content/hud/juice.h"
#include "content/registrations.h"
#include "content/templates/entity_parts.h"
#include "core/damage_receiver.h"
#include "core/death.h"
#include "enemies/elite.h"
#include "enemies/enemy1.h"
#include "enemies/enemy2.h"
#include "enemies/enemy3.h"
#include "enemies/enemy4.h"
#include "enemies/enemy5.h"
#include "enemies/enemy6.h"
#include "enemies/enemy_rig.h"
#include "engine/object/api.h"
#include "engine/audio/synth.h"
#include "engine/render/sprite_renderer.h"

namespace {

/// Gold piles of increasing size and the item drops an enemy may leave (templates of the pickups).
const char* const kGoldPiles[] = {"gold_small", "gold_medium", "gold_large"};
const char* const kItemDrops[] = {"potion_hp_small", "potion_mp_small", "key_item", "key_medicine"};

/// What a blow on an enemy sounds like: duller and lower than the player's own hurt, with a crunch.
engine::AudioClipPtr EnemyHitSound() {
  using engine::synth::Voice;
  using engine::synth::Wave;
  static const engine::AudioClipPtr clip =
      engine::synth::Make("enemy_hit",
                          {Voice{Wave::Sine, 150, 45, 0.09f, 0.9f, 0, {0.002f, 0.05f, 0.3f, 0.06f}},
                           Voice{Wave::Noise, 2500, 600, 0.06f, 0.6f, 0, {0.001f, 0.03f, 0.3f, 0.04f}}},
                          44100, 13);
  return clip;
}

template <class E>
E* BuildKind(engine::GameObject& root, const std::string& kind, EnemyType type, BuffEnemyType buff) {
  EnsureEnemyArt();
  E* enemy = root.AddComponent<E>();
  enemy->enemyType = type;
  enemy->buffEnemyType = buff;
  enemy->LoadData(kind);
  enemy->deadObj = "enemy_remains";
  enemy->soundDistance = 12;
  EnemyBody body;
  body.controller = "enemy_" + kind;
  body.sprite = kind + "_idle_0";
  body.statsFile = "data/enemies/" + kind + "/BaseStats.json";
  BuildEnemyBody(root, *enemy, body);
  if (auto* picture = root.GetComponent<engine::SpriteRenderer>()) picture->SetSortingOrder(draw_order::kStanding);
  if (auto* receiver = root.GetComponentInChildren<DamageReceiver>(true)) {
    receiver->audioClip = {EnemyHitSound()};
    StyleFloatingNumbers(*receiver, false);
  }
  root.AddComponent<HitFlash>();
  // Dormant until the room placer makes this one an elite.
  root.AddComponent<Elite>();
  AddEliteAura(root);
  if (Death* death = root.GetComponentInChildren<Death>(true)) {
    // The pickups belong to the economy's content; without them an enemy drops nothing (rather than logging a
    // missing template on every death).
    bool pickupsThere = true;
    for (const char* name : kGoldPiles) pickupsThere = pickupsThere && engine::Templates::Has(name);
    if (pickupsThere) {
      death->moneyPre.assign(std::begin(kGoldPiles), std::end(kGoldPiles));
      for (const char* name : kItemDrops)
        if (engine::Templates::Has(name)) death->dropSprites.emplace_back(name);
      death->DropRange = 0.2f;
    } else {
      death->SetEnabled(false);
    }
  }
  return enemy;
}

void BuildCharger(engine::GameObject& root) {
  BuildKind<Enemy1>(root, "charger", EnemyType::meleeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildCaster(engine::GameObject& root) {
  BuildKind<Enemy2>(root, "caster", EnemyType::rangeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildWarlock(engine::GameObject& root) {
  BuildKind<Enemy3>(root, "warlock", EnemyType::wankEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildGuard(engine::GameObject& root) {
  BuildKind<Enemy4>(root, "guard", EnemyType::meleeEnemy, BuffEnemyType::NobuffEnemy);
}
void BuildHealer(engine::GameObject& root) {
  BuildKind<Enemy5>(root, "healer", EnemyType::BuffEnemy, BuffEnemyType::hpEnemy);
}
void BuildDrainer(engine::GameObject& root) {
  BuildKind<Enemy6>(root, "drainer", EnemyType::deBuffEnemy, BuffEnemyType::deHpEnemy);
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
