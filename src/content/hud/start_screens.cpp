/*
 * Builds the shared scenery and notice banner of the start screens and lets keys or controller
 * actions press on-screen buttons. The scenery is made of plain coloured images with rounded
 * corners, so it needs no picture files. BindKeys attaches a ButtonKeys to the button's own
 * object, and that component checks the input each frame and calls the button's Click.
 */
#include "content/hud/start_screens.h"

#include "engine/object/api.h"
#include "engine/input/input.h"
#include "engine/platform/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/notice_view.h"
#include "engine/ui/widgets.h"

namespace start_screens {

void BuildBackdrop(engine::Transform& canvas) {
  using engine::UiPlace;
  engine::MakeImage(canvas, "Sky", UiPlace::Fill(), {0.05f, 0.06f, 0.12f, 1.0f});
  engine::MakeImage(canvas, "Glow", UiPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, {1400.0f, 420.0f}),
                    {0.16f, 0.10f, 0.20f, 1.0f})
      ->cornerRadius = 200.0f;
  // A radius of 46 is half the side of 92, which turns the square into a full disc.
  engine::MakeImage(canvas, "Moon", UiPlace::At({0.0f, 1.0f}, {24.0f, -24.0f}, {92.0f, 92.0f}),
                    {0.98f, 0.88f, 0.60f, 1.0f})
      ->cornerRadius = 46.0f;
  // Two ridges of dark hills and the dungeon's gate between them.
  engine::MakeImage(canvas, "FarHills", UiPlace::At({0.25f, 0.0f}, {0.0f, -60.0f}, {900.0f, 260.0f}),
                    {0.09f, 0.09f, 0.17f, 1.0f})
      ->cornerRadius = 130.0f;
  engine::MakeImage(canvas, "NearHills", UiPlace::At({0.8f, 0.0f}, {0.0f, -80.0f}, {1000.0f, 240.0f}),
                    {0.07f, 0.07f, 0.13f, 1.0f})
      ->cornerRadius = 120.0f;
  engine::Image* gate = engine::MakeImage(canvas, "Gate", UiPlace::At({0.5f, 0.0f}, {0.0f, -70.0f}, {150.0f, 150.0f}),
                                          {0.03f, 0.03f, 0.05f, 1.0f});
  gate->cornerRadius = 70.0f;
  gate->borderWidth = 4.0f;
  gate->borderColor = {0.96f, 0.70f, 0.35f, 0.8f};
}

void BuildNoticeBanner() {
  engine::MakeNoticeBanner(engine::UiPlace::At({0.5f, 1.0f}, {0.0f, -100.0f}, {760.0f, 56.0f}));
}

void ButtonKeys::Update() {
  engine::Button* target = button.get();
  // A missing, hidden or disabled button ignores its keys, so a shortcut can't do what a tap could
  // not.
  if (!target || !target->isActiveAndEnabled() || !target->interactable()) return;
  if (engine::ads::AdOnScreen()) return;
  // An empty action name means the button has a keyboard key only, and the lookup is skipped.
  const engine::InputAction* pad = action.empty() ? nullptr : engine::Input::Action(action);
  // Both inputs count only in the frame they go down, so holding one does not repeat the click,
  // and pressing both in the same frame still clicks once.
  if ((key != SDLK_UNKNOWN && engine::Input::GetKeyDown(key)) || (pad && pad->WasPressedThisFrame())) target->Click();
}

void BindKeys(engine::Button& button, SDL_Keycode key, std::string action) {
  auto* keys = button.gameObject().AddComponent<ButtonKeys>();
  keys->button = &button;
  keys->key = key;
  keys->action = std::move(action);
}

}  // namespace start_screens
