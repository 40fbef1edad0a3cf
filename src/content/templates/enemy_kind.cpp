#include "content/templates/enemy_kind.h"

#include "content/draw_order.h"
#include "content/art/enemy_art.h"
#include "content/templates/entity_parts.h"
#include "content/hud/juice.h"
#include "core/damage_receiver.h"
#include "core/death.h"
#include "enemies/enemy_rig.h"
#include "enemies/entity.h"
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

}  // namespace

void DressEnemy(engine::GameObject& root, Entity& enemy, const std::string& kind, EnemyType type, BuffEnemyType buff,
                float radius) {
  EnsureEnemyArt();
  enemy.enemyType = type;
  enemy.buffEnemyType = buff;
  enemy.deadObj = "enemy_remains";
  enemy.soundDistance = 12;
  EnemyBody body;
  body.controller = "enemy_" + kind;
  body.sprite = kind + "_idle_0";
  body.statsFile = "data/enemies/" + kind + "/BaseStats.json";
  body.radius = radius;
  BuildEnemyBody(root, enemy, body);
  if (auto* picture = root.GetComponent<engine::SpriteRenderer>()) picture->SetSortingOrder(draw_order::kStanding);
  if (auto* receiver = root.GetComponentInChildren<DamageReceiver>(true)) {
    receiver->audioClip = {EnemyHitSound()};
    StyleFloatingNumbers(*receiver, false);
  }
  root.AddComponent<HitFlash>();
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
}
