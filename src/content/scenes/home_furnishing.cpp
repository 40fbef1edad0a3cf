// The hub's furnishing: its characters as the layout data places them, the developers' help list (developer
// builds only), the economy's HUD areas, the round interact button for touch screens and the button that calls the
// guide back.
#include "content/hud/developer_tools.h"
#include "content/hud/economy_hud.h"
#include "content/hud/hud.h"
#include "content/registrations.h"
#include "content/scenes/home_scene.h"
#include "content/scenes/hub_characters.h"
#include "economy/guid_text.h"
#include "engine/object/api.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/widgets.h"
#include "shell/ui_hp_bar.h"

namespace {

using engine::UiPlace;

/// The guide's own button in the top row, left of the panel buttons: it shows the guide again.
void BuildGuideButton(const HudObjects& hud, engine::GameObject& guide) {
  hud.bar->npc = &guide;
  engine::Button* button = engine::MakeButton(hud.sceneButtons->transform(), "SmallSpButton", "",
                                              UiPlace::At({1.0f, 1.0f}, {-564.0f, -16.0f}, {64.0f, 64.0f}));
  engine::Image* icon = engine::MakeImage(button->transform(), "Icon",
                                          UiPlace::At({0.5f, 0.5f}, {0.0f, 0.0f}, {48.0f, 48.0f}), glm::vec4(1.0f));
  icon->sprite = engine::SpriteLibrary::Find("SmallSp_0");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  button->onClick.AddBinding(hud.canvas, "ShowSmallSp");
}

void FurnishHome(engine::Scene&, engine::GameObject&, const HudObjects& hud) {
  engine::GameObject* characters = FurnishHubCharacters(HubCharacters());
  // Developers only: O exports the help list into the asset folder, I imports it.
  if (DeveloperTools()) engine::CreateGameObject("GuidText")->AddComponent<GuidText>();
  FillRunHud(hud);
  if (!hud.canvas || !hud.bar || !hud.sceneButtons) return;
  if (engine::Transform* service = characters->transform().Find("NpcFunction"))
    BuildInteractButton(hud.sceneButtons->transform(), service->gameObject(), kInteractFromBottomRight);
  if (engine::Transform* guide = characters->transform().Find("npc_guide")) BuildGuideButton(hud, guide->gameObject());
}

}  // namespace

void content::RegisterHomeFurnishing() { AddHomeFurnishing(FurnishHome); }
