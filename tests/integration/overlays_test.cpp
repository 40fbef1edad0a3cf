// The pages a player opens over the game (help, attributes, the full map, the settings) hide what lies under them:
// no button, bar or room shows through.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/api.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "shell/ui_hp_bar.h"
#include "support/engine_fixture.h"

namespace {

class OverlaysTest : public testing_support::EngineTest {};

TEST_F(OverlaysTest, EachOverlayCoversWhatLiesUnderIt) {
  ASSERT_TRUE(engine::InstallOffscreenRenderer(1280, 720));
  ASSERT_TRUE(eng().LoadSceneNow("Home"));
  eng().RunFrames(150);  // the fade-in is over
  UIHpBar* bar = engine::FindObjectOfType<UIHpBar>();
  ASSERT_NE(bar, nullptr);
  // Something bright under every page, where a scene puts the buttons of its own.
  engine::Transform* sceneButtons = bar->transform().Find("SafeArea/SceneButtons");
  ASSERT_NE(sceneButtons, nullptr);
  engine::MakeImage(*sceneButtons, "Bright", engine::UiPlace::Fill(), {1.0f, 1.0f, 1.0f, 1.0f})->raycastTarget = false;

  for (engine::GameObject* page :
       {bar->gameExplain.get(), bar->attrobiteMenu.get(), bar->MinMapButtonBack.get(), bar->settingsMenu.get()}) {
    ASSERT_NE(page, nullptr);
    SCOPED_TRACE(page->name());
    page->SetActive(true);
    eng().RunFrame();
    const auto* panel = page->GetComponent<engine::Image>();
    ASSERT_NE(panel, nullptr);
    const engine::Canvas* canvas = page->GetComponent<engine::RectTransform>()->canvas();
    const glm::vec4 r = canvas->ScreenRectOf(*page->GetComponent<engine::RectTransform>());
    const auto frame = engine::CaptureFrame();
    ASSERT_TRUE(frame.has_value());
    // Just inside the lower-left corner, clear of the rounding and of the page's own content.
    const engine::Rgba seen = frame->At(static_cast<int>(r.x + 30), static_cast<int>(r.y + r.w - 30));
    const engine::Rgba own = engine::Rgba::FromFloat(panel->color);
    EXPECT_NEAR(seen.r, own.r, 2);
    EXPECT_NEAR(seen.g, own.g, 2);
    EXPECT_NEAR(seen.b, own.b, 2);
    page->SetActive(false);
  }
}

}  // namespace
