// The player's skill projectiles: the sword's charged wave and the staff's lightning bolt, both flying straight
// at the enemies until they meet one (or a wall), and the burst they leave where they hit.
#include "content/art/weapon_art.h"
#include "content/registrations.h"
#include "effects/launch_skill.h"
#include "effects/priticle_controler.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kEnemyLayer = 11;
// Walls: the default layer (the training fence, solid props) and the dungeon wall layer.
constexpr int kWallMask = engine::LayerBit(0) | engine::LayerBit(8);

LaunchSkill* PlayerShot(engine::GameObject& root, const char* sprite, const char* controller, float radius) {
  EnsureWeaponSetArt();
  root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType::Kinematic);
  auto* picture = root.AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(sprite);
  picture->SetSortingOrder(24);
  root.AddComponent<engine::Animator>()->SetController(controller);
  auto* shot = root.AddComponent<LaunchSkill>();
  shot->whatIsPlayer = engine::LayerBit(kEnemyLayer) | kWallMask;
  shot->radius = radius;
  shot->hitEffect = "PlayerSkillBurst";
  shot->lifeTime = 2.5f;
  return shot;
}

void BuildWave(engine::GameObject& root) { PlayerShot(root, "shot_wave_0", "player_wave", 0.45f); }

void BuildBolt(engine::GameObject& root) { PlayerShot(root, "shot_bolt_0", "player_bolt", 0.3f); }

void BuildBurst(engine::GameObject& root) {
  EnsureWeaponSetArt();
  auto* picture = root.AddComponent<engine::SpriteRenderer>();
  picture->SetSprite("fx_burst_0");
  picture->SetSortingOrder(26);
  root.AddComponent<engine::Animator>()->SetController("player_skill_burst");
  root.AddComponent<PriticleControler>();
}

}  // namespace

void content::RegisterPlayerSkillTemplates() {
  engine::Templates::Register("PlayerSkillWave", BuildWave);
  engine::Templates::Register("PlayerLightningBolt", BuildBolt);
  engine::Templates::Register("PlayerSkillBurst", BuildBurst);
}
