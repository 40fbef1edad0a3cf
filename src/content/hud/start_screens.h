#pragma once
// What the privacy and start scenes share: their backdrop, and keys and pad buttons that press their buttons.
#include <string>

#include <SDL_keycode.h>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace start_screens {

/// The night sky over the dungeon's mouth behind the start screens (full-screen, under everything else).
void BuildBackdrop(engine::Transform& canvas);

/// The banner that shows the player's notices on the start screens (top centre, over the splash ad too).
void BuildNoticeBanner();

/// Presses `button` (as a tap would) when `key` goes down or `action` is pressed. Does nothing while the button
/// is hidden or not interactable, or while an ad covers the screen.
class ButtonKeys : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  SDL_Keycode key = SDLK_UNKNOWN;
  std::string action;

 protected:
  void Update() override;
};

/// Adds ButtonKeys for `button` to its object.
void BindKeys(engine::Button& button, SDL_Keycode key, std::string action);

}  // namespace start_screens
