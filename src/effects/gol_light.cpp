/*
 * Remembers the active scene's name at start and sets the light's enabled state from it every
 * frame.
 */
#include "effects/gol_light.h"

#include "engine/object/api.h"
#include "engine/object/engine.h"
#include "engine/render/light2d.h"

void GolLight::OnStart() { scene = engine::Engine::Get().activeSceneName(); }

void GolLight::Update() {
  if (auto* light = GetComponent<engine::Light2D>()) light->SetEnabled(scene != "Loop");
}
