/*
 * Runs the hit query of a weapon. The wielder's animation event triggers one box overlap test, and
 * a non-empty result goes out through an event that the hit effects listen to. The subscription
 * made at start is removed on destruction.
 */
#include "weapons/action_hit_box.h"

#include "core/core.h"
#include "core/core_comp.h"
#include "core/movement.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/object/transform.h"

ActionHitBox::ActionHitBox() = default;
ActionHitBox::~ActionHitBox() = default;

void ActionHitBox::OnStart() {
  WeaponComponentOf::OnStart();
  movement = std::make_unique<CoreComp<Movement>>(Core());
  if (AnimationEventHandler* h = eventHandler.get()) {
    action_ = h->OnAttackAcion.Subscribe(*this, [this] { HandleAttackAction(); });
  }
}

void ActionHitBox::OnDestory() {
  WeaponComponentOf::OnDestory();
  action_.Remove();
}

void ActionHitBox::HandleAttackAction() {
  if (!data || !currentAttackData) {
    engine::log::Error("ActionHitBox on '{}' has no hit box for this attack", name());
    return;
  }
  // Without a movement component the facing falls back to 1, so the box stays unmirrored.
  Movement* wielder = movement ? movement->Comp() : nullptr;
  const float facing = wielder ? static_cast<float>(wielder->FaceingDirection) : 1.0f;
  const glm::vec3 p = transform().position();
  const RectData& r = currentAttackData->Hitbox;
  // With the weapon at x 10 and a box centre of 1.5, facing 1 queries around 11.5 and facing -1
  // around 8.5.
  offset = glm::vec2(p.x + r.center().x * facing, p.y + r.center().y);
  detected = engine::Physics2D::OverlapBoxAll(offset, r.size(), 0.0f, data->DetectableLayers);
  if (!detected.empty()) OnDetectedCollider2D.Invoke(detected);
}
