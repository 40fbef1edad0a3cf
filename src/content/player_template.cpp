// The player: a root with its body, sprite animator, input handler and controller; the Core with the core
// components; and the three weapon objects the states drive ("PrimaryWeapon", "SecondaryWeapon", "Skill").
#include <memory>

#include "content/entity_parts.h"
#include "content/training_art.h"
#include "core/animation_event_handler.h"
#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "engine/anim/animator.h"
#include "engine/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates.h"
#include "player/player.h"
#include "player/player_input_handler.h"
#include "weapons/weapon.h"
#include "weapons/weapon_generator.h"

namespace {

constexpr int kPlayerLayer = 10;

/// One weapon object with the children a Weapon looks for.
Weapon* AddWeaponObject(engine::GameObject& root, const char* name, const char* tag,
                        std::shared_ptr<const WeaponDataSO> data, float resetCooldown) {
  // The object starts as a child of the root, so its local position of 0.15 across and 0.35 up is
  // measured from the player's origin and moves with it.
  engine::GameObject* object = engine::CreateGameObject(name, &root.transform());
  object->SetLayer(kPlayerLayer);
  // A null tag leaves the object untagged, as the secondary weapon is.
  if (tag) object->SetTag(tag);
  object->transform().SetLocalPosition({0.15f, 0.35f, 0.0f});
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetVolume(0.6f);

  engine::GameObject* base = engine::CreateGameObject("Base", &object->transform());
  base->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(12);
  base->AddComponent<engine::Animator>();
  base->AddComponent<AnimationEventHandler>();
  engine::CreateGameObject("WeaponSprite", &object->transform())->AddComponent<engine::SpriteRenderer>();
  engine::GameObject* release = engine::CreateGameObject("SkillRelease", &object->transform());
  release->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(13);
  engine::CreateGameObject("ReadyShoot", &object->transform())->SetActive(false);

  // The Weapon is added after the children, so they are there whenever it looks for them by name.
  auto* weapon = object->AddComponent<Weapon>();
  weapon->attackCounterResetCooldown = resetCooldown;
  weapon->AudioSource = source;
  // Without data no WeaponGenerator is added, and the object stays a bare Weapon until something
  // else equips it.
  if (data) object->AddComponent<WeaponGenerator>()->data = std::move(data);
  return weapon;
}

const engine::TemplateRegistration kPlayer("Player", [](engine::GameObject& root) {
  // The sprite sets are prepared first because the renderer below asks for "player_idle_0" by
  // name.
  EnsurePlayerSprites();
  EnsureSwordSprites();
  root.SetTag("Player");
  root.SetLayer(kPlayerLayer);

  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // The floor is seen from above, so nothing may pull the body down, and fixed rotation keeps
  // collisions from spinning it.
  body->SetGravityScale(0.0f);
  body->SetFixedRotation(true);
  auto* feet = root.AddComponent<engine::BoxCollider2D>();
  // A low, wide box near the root's origin: the player bumps into things with the feet, while the
  // taller box of 0.7 by 0.9 goes to AddEntityCore.
  feet->SetSize({0.6f, 0.3f});
  feet->SetOffset({0.0f, 0.1f});
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("player_idle_0");
  sprite->SetSortingOrder(10);
  root.AddComponent<engine::Animator>()->SetController("player");
  auto* steps = root.AddComponent<engine::AudioSource>();
  steps->SetClip(engine::synth::Step("footsteps"));
  steps->SetLoop(true);
  steps->SetVolume(0.35f);
  steps->playOnAwake = true;
  // The looping clip is set up in full but left disabled, so the steps stay silent until other
  // code enables the source.
  steps->SetEnabled(false);

  EntityCoreParts parts = AddEntityCore(root, "data/player/player_stats.json", {0.7f, 0.9f}, {0.0f, 0.45f}, 1.3f);
  parts.stats->gameObject().SetTag("GameData");
  // Find's result is used directly here and again for the input handler, so the core has to have a
  // child named exactly "Movement".
  parts.core->transform().Find("Movement")->gameObject().SetTag("Movement");

  auto* input = root.AddComponent<PlayerInputHandler>();
  input->damageReceiver = parts.damageReceiver;
  input->move = parts.core->transform().Find("Movement")->gameObject().GetComponent<Movement>();

  AddWeaponObject(root, "PrimaryWeapon", "Weapon", WeaponDataSO::Load("sword"), 0.6f);
  AddWeaponObject(root, "SecondaryWeapon", nullptr, nullptr, 0.6f);
  AddWeaponObject(root, "Skill", "SkillWeapon", WeaponDataSO::Load("training_skill"), 0.6f);

  // Player comes last, when the core, the input handler and the three weapon objects already exist
  // under the root.
  auto* player = root.AddComponent<Player>();
  player->damageReceiver = parts.damageReceiver;
});

}  // namespace
