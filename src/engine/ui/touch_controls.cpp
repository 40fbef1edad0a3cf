/*
 * Keeps a list of the enabled TouchControls and pushes the one answer of TouchUse::showing() to
 * the graphics and pointer handlers under them. Changing the mode or the device, or the first
 * touch, runs ApplyAll over that list. A component also applies the state as it is enabled, so it
 * catches up on changes it missed.
 */
#include "engine/ui/touch_controls.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/object/engine.h"
#include "engine/object/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {
std::vector<TouchControls*>& live() {
  static std::vector<TouchControls*> v;
  return v;
}
}  // namespace

bool TouchUse::DefaultTouchDevice() {
  const std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
}

void TouchUse::SetMode(TouchControlsMode mode) {
  mode_ = mode;
  ApplyAll();
}

void TouchUse::NoteTouch() {
  if (touchSeen_) return;
  touchSeen_ = true;
  ApplyAll();
}

void TouchUse::SetTouchDevice(bool on) {
  touchDevice_ = on;
  ApplyAll();
}

bool TouchUse::showing() const {
  switch (mode_) {
    case TouchControlsMode::Shown: return true;
    case TouchControlsMode::Hidden: return false;
    case TouchControlsMode::Auto: break;
  }
  // In Auto, a desktop starts at false and turns true at the first NoteTouch.
  return touchDevice_ || touchSeen_;
}

void TouchUse::ApplyAll() const {
  for (TouchControls* c : live()) c->Apply();
}

// Erasing again after OnDisable simply finds nothing; doing it here as well keeps ApplyAll from
// meeting a destroyed component.
TouchControls::~TouchControls() { std::erase(live(), this); }

void TouchControls::Apply() {
  const bool show = Engine::Get().service<TouchUse>().showing();
  for (const Ref<GameObject>& control : controls)
    if (GameObject* go = control.get()) {
      for (Graphic* g : go->GetComponentsInChildren<Graphic>(true)) g->SetEnabled(show);
      for (Component* c : go->GetComponentsInChildren<Component>(true))
        if (auto* h = dynamic_cast<PointerHandler*>(c)) h->passesPointers = !show;
    }
}

void TouchControls::OnEnable() {
  if (std::find(live().begin(), live().end(), this) == live().end()) live().push_back(this);
  Apply();
}

void TouchControls::OnDisable() { std::erase(live(), this); }

}  // namespace engine
