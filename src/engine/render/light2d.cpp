/*
 * Keeps Lights in step with enabled lights, and reads and sets the ambient colour through the
 * render service.
 */
#include "engine/render/light2d.h"

#include "engine/object/engine.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_service.h"

namespace engine {

Light2D::~Light2D() { Lights::Remove(this); }

void Light2D::OnEnable() { Lights::Add(this); }
void Light2D::OnDisable() { Lights::Remove(this); }

Rgba Lighting::ambient() {
  const RenderService* r = Engine::Get().findService<RenderService>();
  // Without a render service the ambient reads as white.
  return r ? r->ambient() : Rgba{255, 255, 255};
}

void Lighting::SetAmbient(Rgba c) { Engine::Get().service<RenderService>().SetAmbient(c); }

}  // namespace engine
