/*
 * Runs an explosion from its animation's events: enabling subscribes both handlers, disabling
 * drops them, and the blast event makes one box query, strikes each collider found and destroys
 * the object. The box centre is computed once at start, so later movement of the object does not
 * shift the blast.
 */
#include "effects/boom.h"

#include "core/animation_event_handler.h"
#include "effects/strike.h"
#include "engine/object/api.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

void Boom::OnEnable() {
  if (!eventHandler) eventHandler = GetComponentInChildren<AnimationEventHandler>();
  if (!eventHandler) return;
  display_ = eventHandler->BoomDisPlay.Subscribe(*this, [this] { BoomDis(); });
  boom_ = eventHandler->Boom.Subscribe(*this, [this] { BoomTrigger(); });
}

void Boom::OnDisable() {
  display_.Remove();
  boom_.Remove();
}

void Boom::OnStart() { offset = glm::vec2(transform().position()) + Hitbox.center(); }

void Boom::BoomTrigger() {
  const std::vector<engine::Collider2D*> hits =
      engine::Physics2D::OverlapBoxAll(offset, Hitbox.size(), 0, whatIsPlayer);
  if (hits.empty()) return;
  const float x = transform().position().x;
  for (engine::Collider2D* c : hits) {
    // With the blast at x = 4, a target at x = 3 gets -1, and one at x = 4 or beyond gets 1.
    engine::GameObject& target = c->gameObject();
    // Away from the blast, whatever way the explosion faces.
    knockDirection = target.transform().position().x < x ? -1 : 1;
    StrikeTarget(target, damage, knockbackAngle, knockbackStrength, knockDirection);
  }
  engine::Destroy(&gameObject());
}

void Boom::BoomDis() { engine::Destroy(&gameObject()); }
