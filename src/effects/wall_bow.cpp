/*
 * Drops an arrow straight down: OnStart sets the velocity and, from the player's distance at that
 * moment, the sound volume; Update keeps the hit circle on the arrow, and each physics step
 * queries it. The first step that finds a collider strikes everything found and destroys the
 * arrow.
 */
#include "effects/wall_bow.h"

#include "core/scene_records.h"
#include "effects/strike.h"
#include "effects/trap_damage.h"
#include "effects/trap_sound.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

void Wall_Bow::OnStart() {
  player = engine::FindWithTag(tags::kPlayer);
  rb = GetComponent<engine::Rigidbody2D>();
  if (rb) rb->SetVelocity(speed * glm::vec2(0.0f, -1.0f));
  if (!source) source = GetComponent<engine::AudioSource>();
  if (engine::GameObject* p = player.get())
    ApplyTrapSoundVolume(source.get(), transform().position(), p->transform().position(), soundDistance);
  // A physics step may come before the first frame: the hit circle sits on the arrow from the start.
  nowOffset = transform().position() + offset;
}

void Wall_Bow::Update() { nowOffset = transform().position() + offset; }

void Wall_Bow::OnPhysicsStep() {
  const std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapCircleAll(glm::vec2(nowOffset), radius, whatIsPlayer);
  if (hits.empty()) return;
  // Read at impact, so the floor number counts as it stands when the arrow hits.
  const float damage = TrapDamage(player.get());
  for (engine::Collider2D* c : hits) StrikeTarget(c->gameObject(), damage, knockbackAngle, knockbackStrength, -1);
  // Anything on the queried layers ends the arrow, even an object that can take neither damage nor
  // a push.
  DestroyGameObj();
}

void Wall_Bow::DestroyGameObj() { engine::Destroy(&gameObject()); }

const engine::OperationTable* Wall_Bow::Operations() const {
  static const auto table =
      engine::OperationTable(Component::Operations()).Add("DestroyGameObj", &Wall_Bow::DestroyGameObj);
  return &table;
}
