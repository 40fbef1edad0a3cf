/*
 * Schedules the object's delayed removal once at start and, for a nonzero drift, moves it each
 * frame.
 */
#include "effects/effect_lifetime.h"

#include "engine/object/api.h"

void EffectLifetime::OnStart() { engine::Destroy(&gameObject(), lifeTime); }

void EffectLifetime::Update() {
  if (drift == glm::vec2(0.0f)) return;
  transform().SetPosition(transform().position() + glm::vec3(drift * engine::Time::deltaTime(), 0.0f));
}
