/*
 * Schedules the removal at start and moves the object by speed times frame time.
 */
#include "effects/text_controller.h"

#include "engine/api.h"
#include "engine/transform.h"

void TextController::OnStart() { engine::Destroy(&gameObject(), 1.0f); }

void TextController::Update() {
  transform().SetPosition(transform().position() + transform().up() * (speed * engine::Time::deltaTime()));
}
