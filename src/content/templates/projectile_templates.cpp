// Templates of what enemies throw: the straight bolt, the homing orb, the lightning strike and the explosion the
// orb bursts into, plus the small hit spark of a melee strike.
#include "content/art/enemy_art.h"
#include "content/registrations.h"
#include "core/animation_event_handler.h"
#include "effects/boom.h"
#include "effects/effect_lifetime.h"
#include "effects/lightning_projectile.h"
#include "effects/projectile.h"
#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kPlayerLayer = 10;
// Walls: the default layer (the training fence) and the dungeon wall layer.
constexpr int kWallMask = engine::LayerBit(0) | engine::LayerBit(8);

void Look(engine::GameObject& root, const char* sprite, const char* controller, int order = 20) {
  EnsureEnemyArt();
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(order);
  root.AddComponent<engine::Animator>()->SetController(controller);
}

void Kinematic(engine::GameObject& root) {
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::BodyType::Kinematic);
}

// A flying shot: its hit circle sits at the tip ("FirePos"), walls stop it too.
Projectile* Shot(engine::GameObject& root, const char* sprite, const char* controller, float radius) {
  Kinematic(root);
  Look(root, sprite, controller);
  engine::GameObject* tip = engine::CreateGameObject("FirePos", &root.transform());
  tip->transform().SetLocalPosition({0.15f, 0, 0});
  auto* shot = root.AddComponent<Projectile>();
  shot->firePos = &tip->transform();
  shot->radius = radius;
  shot->whatIsPlayer = engine::LayerBit(kPlayerLayer) | kWallMask;
  // A shot that misses flies on for this long: far past any room it can be fired in at its speeds.
  shot->lifeTime = 3.0f;
  return shot;
}

void BuildBolt(engine::GameObject& root) { Shot(root, "enemy_bolt_0", "projectile_bolt", 0.2f); }

void BuildOrb(engine::GameObject& root) {
  Projectile* orb = Shot(root, "enemy_orb_0", "projectile_orb", 0.25f);
  orb->longAttackRange = 6.0f;
  orb->hitEffect = "enemy_explosion";
  orb->lifeTime = 4.0f;
}

void BuildLightning(engine::GameObject& root) {
  Kinematic(root);
  EnsureEnemyArt();
  auto* renderer = root.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite("enemy_lightning_warn_0");
  renderer->SetSortingOrder(30);
  root.AddComponent<engine::Animator>()->SetController("projectile_lightning");
  root.AddComponent<AnimationEventHandler>();
  auto* strike = root.AddComponent<lightningProjectile>();
  strike->whatIsPlayer = engine::LayerBit(kPlayerLayer);
  strike->Hitbox = {-0.6f, -0.6f, 1.2f, 1.2f};
}

void BuildExplosion(engine::GameObject& root) {
  Look(root, "enemy_boom_0", "projectile_boom", 25);
  auto* relay = root.AddComponent<AnimationEventHandler>();
  auto* boom = root.AddComponent<Boom>();
  boom->eventHandler = relay;
  boom->Hitbox = {-1.0f, -1.0f, 2.0f, 2.0f};
  boom->whatIsPlayer = engine::LayerBit(kPlayerLayer);
  boom->damage = 5;
  boom->knockbackAngle = {1.0f, 0.4f};
  boom->knockbackStrength = 8;
}

void BuildHitSpark(engine::GameObject& root) {
  Look(root, "enemy_hit_spark_0", "projectile_hit_spark", 40);
  root.AddComponent<EffectLifetime>()->lifeTime = 0.2f;
}

}  // namespace

void content::RegisterProjectileTemplates() {
  engine::Templates::Register("enemy_bolt", BuildBolt);
  engine::Templates::Register("enemy_orb", BuildOrb);
  engine::Templates::Register("enemy_lightning", BuildLightning);
  engine::Templates::Register("enemy_explosion", BuildExplosion);
  engine::Templates::Register("enemy_hit_spark", BuildHitSpark);
}
