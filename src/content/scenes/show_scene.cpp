// "show": the start screen. The splash ad plays over a black cover; once it is skipped or over, the title and
// the login button show. The login button sits above the cover, so a splash that never came (no network, no
// fill) still leaves the way into the game open.
#include "content/hud/start_screens.h"
#include "content/registrations.h"
#include "engine/object/api.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "platform/platform_login.h"
#include "platform/splash_ad_bootstrap.h"

namespace {

using engine::UiPlace;

void BuildShow(engine::Scene&) {
  engine::Canvas* canvas = engine::MakeCanvas("ShowCanvas");
  engine::Transform& root = canvas->transform();
  start_screens::BuildBackdrop(root);
  start_screens::BuildNoticeBanner();
  engine::Text* title =
      engine::MakeLabel(root, "Title", "Vellmora", UiPlace::At({0.5f, 0.5f}, {0.0f, 120.0f}, {900.0f, 130.0f}), 104);
  title->bold = true;
  title->color = {0.96f, 0.80f, 0.45f, 1.0f};
  engine::MakeLabel(root, "Tagline", engine::UiText::Key("show.tagline"),
                    UiPlace::At({0.5f, 0.5f}, {0.0f, 30.0f}, {900.0f, 50.0f}), 34);

  engine::Image* blackBack = engine::MakeImage(root, "BlackBack", UiPlace::Fill(), {0.0f, 0.0f, 0.0f, 1.0f});

  engine::GameObject* login = engine::CreateGameObject("PlatformLogin");
  login->AddComponent<PlatformLogin>();
  engine::Button* button = engine::MakeButton(root, "LoginButton", engine::UiText::Key("show.login"),
                                              UiPlace::At({0.5f, 0.0f}, {0.0f, 150.0f}, {300.0f, 76.0f}));
  button->onClick.AddBinding(login, "StartLogin");
  start_screens::BindKeys(*button, SDLK_RETURN, "Interact");

  engine::GameObject* splash = engine::CreateGameObject("SplashAd");
  splash->AddComponent<SplashAdBootstrap>()->blackBack = &blackBack->gameObject();
}

}  // namespace

void content::RegisterShowScene() { engine::SceneRegistry::Register("show", BuildShow); }
