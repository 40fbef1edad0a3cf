/*
 * Stores the active scene's name once at start, then sets the light from it each frame.
 */
#include "effects/gol_light.h"

#include "engine/api.h"
#include "engine/engine.h"
#include "engine/render/light2d.h"

void GolLight::OnStart() { scene = engine::Engine::Get().activeSceneName(); }

void GolLight::Update() {
  if (auto* light = GetComponent<engine::Light2D>()) light->SetEnabled(scene != "Loop");
}
