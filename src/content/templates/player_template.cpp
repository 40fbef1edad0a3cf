// The player: a root with its body, sprite animator, input handler and controller; the Core with the core
// components; and the three weapon objects the states drive ("PrimaryWeapon", "SecondaryWeapon", "Skill").
#include <memory>

#include "content/draw_order.h"
#include "content/art/training_art.h"
#include "content/art/weapon_art.h"
#include "content/hud/juice.h"
#include "content/registrations.h"
#include "content/templates/entity_parts.h"
#include "core/animation_event_handler.h"
#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/movement.h"
#include "core/scene_records.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/templates.h"
#include "player/player.h"
#include "player/player_input_handler.h"
#include "weapons/weapon.h"
#include "weapons/weapon_generator.h"

namespace {

// The pickups and enemy projectiles keep their own constant with this number, so a change here
// must be made there too.
constexpr int kPlayerLayer = 10;

/// The five weapon sets, attack weapon and skill weapon of each (the choices of the two generators).
constexpr const char* kAttackWeapons[5] = {"sword", "spear", "hammer", "dagger", "staff"};
// Keep the same order as the attack weapons, so that an index names one set in both lists: 2 is
// "hammer" and "hammer_skill".
constexpr const char* kSkillWeapons[5] = {"sword_skill", "spear_skill", "hammer_skill", "dagger_skill", "staff_skill"};

// The parameter is a reference to an array of exactly five names, so a list of another length does
// not compile.
void GiveChoices(WeaponGenerator* generator, const char* const (&names)[5]) {
  if (!generator) return;
  // The generator has five separate fields instead of an array. Their addresses are gathered here
  // so that the loop can fill them by index: name 0 goes to data, name 4 to data4.
  std::shared_ptr<const WeaponDataSO>* slots[5] = {&generator->data, &generator->data1, &generator->data2,
                                                   &generator->data3, &generator->data4};
  for (int i = 0; i < 5; ++i) *slots[i] = WeaponDataSO::Load(names[i]);
}

/// One weapon object with the children a Weapon looks for.
Weapon* AddWeaponObject(engine::GameObject& root, const char* name, std::string_view tag,
                        const char* const (*choices)[5], float resetCooldown) {
  engine::GameObject* object = engine::CreateGameObject(name, &root.transform());
  object->SetLayer(kPlayerLayer);
  // An empty tag leaves the object's tag alone, as for the secondary weapon.
  if (!tag.empty()) object->SetTag(tag);
  object->transform().SetLocalPosition({0.15f, 0.35f, 0.0f});
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetVolume(0.6f);

  engine::GameObject* base = engine::CreateGameObject("Base", &object->transform());
  // Orders 11 to 14 separate the pictures of one weapon: weapon sprite 11, base 12, skill release
  // 13, aiming arrow 14.
  base->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(12);
  base->AddComponent<engine::Animator>();
  base->AddComponent<AnimationEventHandler>();
  engine::CreateGameObject("WeaponSprite", &object->transform())
      ->AddComponent<engine::SpriteRenderer>()
      ->SetSortingOrder(11);
  engine::GameObject* release = engine::CreateGameObject("SkillRelease", &object->transform());
  release->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(13);
  // The aiming indicator: an arrow along its +x, shown while a skill aims.
  engine::GameObject* aim = engine::CreateGameObject("ReadyShoot", &object->transform());
  engine::GameObject* arrow = engine::CreateGameObject("Arrow", &aim->transform());
  auto* arrowPicture = arrow->AddComponent<engine::SpriteRenderer>();
  arrowPicture->SetSprite("aim_arrow");
  arrowPicture->SetSortingOrder(14);
  // Switching off the parent hides the arrow with it, so only this object needs toggling.
  aim->SetActive(false);

  // Added after the children, so they exist by the time the Weapon looks for them.
  auto* weapon = object->AddComponent<Weapon>();
  weapon->attackCounterResetCooldown = resetCooldown;
  weapon->AudioSource = source;
  // Without choices there is no generator, and the weapon gets no data from this function.
  if (choices) GiveChoices(object->AddComponent<WeaponGenerator>(), *choices);
  return weapon;
}

void BuildPlayer(engine::GameObject& root) {
  EnsurePlayerSprites();
  EnsureSwordSprites();
  EnsureWeaponSetArt();
  root.SetTag(tags::kPlayer);
  // Has to come before AddEntityCore, which copies this layer to the Core's children, the hurt box
  // among them.
  root.SetLayer(kPlayerLayer);

  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // No gravity, since the player walks over a floor seen from above; the fixed rotation keeps
  // collisions from turning the body.
  body->SetGravityScale(0.0f);
  body->SetFixedRotation(true);
  // Only a low strip at the feet is solid, from 0.05 below the root to 0.25 above it. The taller
  // hurt box from AddEntityCore takes the hits.
  auto* feet = root.AddComponent<engine::BoxCollider2D>();
  feet->SetSize({0.6f, 0.3f});
  feet->SetOffset({0.0f, 0.1f});
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite("player_idle_0");
  sprite->SetSortingOrder(draw_order::kStanding);
  root.AddComponent<engine::Animator>()->SetController("player");
  root.AddComponent<HitFlash>();
  auto* steps = root.AddComponent<engine::AudioSource>();
  steps->SetClip(engine::synth::Step("footsteps"));
  steps->SetLoop(true);
  steps->SetVolume(0.35f);
  steps->playOnAwake = true;
  // Starts disabled, so the looping footsteps stay silent until the source is enabled.
  steps->SetEnabled(false);

  // The hurt box reaches 0.9 above the root and the numbers appear at 1.3, which leaves a gap of
  // 0.4 over the head.
  EntityCoreParts parts = AddEntityCore(root, "data/player/player_stats.json", {0.7f, 0.9f}, {0.0f, 0.45f}, 1.3f);
  parts.stats->gameObject().SetTag(tags::kGameData);
  // Replaces the non-player colours that AddEntityCore has just set.
  StyleFloatingNumbers(*parts.damageReceiver, true);
  // The player's health and mana regenerate once every 30 s, as the inventory's "（每30s）" says.
  parts.damageReceiver->refTime = 30.0f;
  // The child is found by the name AddEntityCore gives it and used at once, so the two names must
  // stay equal.
  parts.core->transform().Find("Movement")->gameObject().SetTag(tags::kMovement);

  auto* input = root.AddComponent<PlayerInputHandler>();
  input->damageReceiver = parts.damageReceiver;
  input->move = parts.core->transform().Find("Movement")->gameObject().GetComponent<Movement>();

  // The primary and the skill weapon each get a tag and a generator with five choices; the
  // secondary gets neither.
  AddWeaponObject(root, "PrimaryWeapon", tags::kWeapon, &kAttackWeapons, 0.6f);
  AddWeaponObject(root, "SecondaryWeapon", {}, nullptr, 0.6f);
  AddWeaponObject(root, "Skill", tags::kSkillWeapon, &kSkillWeapons, 0.6f);

  // Added last, when the core, the input handler and the weapon objects are all in place.
  auto* player = root.AddComponent<Player>();
  player->damageReceiver = parts.damageReceiver;
}

}  // namespace

void content::RegisterPlayerTemplate() { engine::Templates::Register("Player", BuildPlayer); }
