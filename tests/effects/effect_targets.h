#pragma once
// Something for projectiles to hit: a body with a Core, attributes, movement and real damage and knockback
// receivers on a hurt collider of the given layer.
#include <glm/glm.hpp>

#include "core/base_stats.h"
#include "core/core.h"
#include "core/damage_receiver.h"
#include "core/knock_back_receiver.h"
#include "core/movement.h"
#include "engine/object/api.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"

struct Target {
  engine::GameObject* root = nullptr;
  BaseStats* stats = nullptr;
  float hp() const { return stats->BaseAttribute.at(0).CurrentValue(); }
  glm::vec2 velocity() const { return root->GetComponent<engine::Rigidbody2D>()->velocity(); }
};

inline Target MakeTarget(glm::vec2 at, int layer = 10, float radius = 0.3f) {
  Target t;
  t.root = engine::CreateGameObject("target");
  t.root->SetActive(false);
  t.root->transform().SetPosition(glm::vec3(at, 0));
  auto* rb = t.root->AddComponent<engine::Rigidbody2D>();
  rb->SetFixedRotation(true);
  rb->SetGravityScale(0);
  engine::GameObject* core = engine::CreateGameObject("Core", &t.root->transform());
  core->AddComponent<Core>();
  t.stats = engine::CreateGameObject("Stats", &core->transform())->AddComponent<BaseStats>();
  // 100 HP and MP; no defence, regeneration or anything else that would blur the numbers.
  for (int i = 0; i < 13; ++i) t.stats->BaseAttribute.emplace_back("a", i < 2 ? 100.0f : 0.0f, i < 2 ? 100.0f : 0.0f);
  for (int i = 0; i < 4; ++i) t.stats->BuffAttribute.emplace_back("b", 10.0f, 10.0f);
  engine::CreateGameObject("Movement", &core->transform())->AddComponent<Movement>();
  engine::GameObject* hurt = engine::CreateGameObject("Hurt", &core->transform());
  hurt->SetLayer(layer);
  auto* c = hurt->AddComponent<engine::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(true);
  hurt->AddComponent<DamageReceiver>();
  hurt->AddComponent<KnockBackReceiver>();
  t.root->SetActive(true);
  return t;
}
