/*
 * Moves the object along its up vector each frame and schedules its removal at start.
 */
#include "effects/text_controller.h"

#include "engine/object/api.h"
#include "engine/object/transform.h"

void TextController::OnStart() { engine::Destroy(&gameObject(), 1.0f); }

void TextController::Update() {
  transform().SetPosition(transform().position() + transform().up() * (speed * engine::Time::deltaTime()));
}
