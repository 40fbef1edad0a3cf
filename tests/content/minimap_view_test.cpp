// The map's two forms: the corner follows the player; the full screen shows the whole floor the main camera
// keeps to, with the player's dot placed where the player stands on it.
#include <gtest/gtest.h>

#include "content/hud/minimap_view.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace {

class MinimapForms : public testing_support::EngineTest {};

TEST_F(MinimapForms, TheFullFormFitsTheFloorAndTheCornerFollowsThePlayer) {
  ASSERT_TRUE(engine::InstallOffscreenRenderer(320, 180));
  auto* main = engine::CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
  main->SetBounds({0.0f, 0.0f}, {64.0f, 40.0f});
  engine::GameObject* player = engine::CreateGameObject("Player");
  player->transform().SetPosition({48.0f, 20.0f, 0.0f});
  main->Follow(player);

  engine::GameObject* mapObject = engine::CreateGameObject("MinimapCamera");
  auto* map = mapObject->AddComponent<engine::Camera>();
  map->SetDepth(5);
  map->RenderToTexture(64, 64);
  engine::GameObject* full = engine::CreateGameObject("FullForm");
  auto* dot = engine::CreateGameObject("You", &full->transform())->AddComponent<engine::RectTransform>();
  auto* view = mapObject->AddComponent<MinimapView>();
  view->player = player;
  view->fullForm = full;
  view->fullDot = dot;
  view->fullSize = 600.0f;
  full->SetActive(false);

  eng().RunFrame();
  EXPECT_EQ(map->followTarget(), player);
  EXPECT_FLOAT_EQ(map->orthographicSize(), view->cornerHalfHeight);
  EXPECT_EQ(glm::vec2(mapObject->transform().position()), glm::vec2(48.0f, 20.0f));

  full->SetActive(true);
  eng().RunFrame();
  EXPECT_EQ(map->followTarget(), nullptr);
  EXPECT_FLOAT_EQ(map->orthographicSize(), 33.0f);  // half the longer side and a cell of margin
  EXPECT_EQ(glm::vec2(mapObject->transform().position()), glm::vec2(32.0f, 20.0f));
  // The player stands 16 units right of the floor's centre: 16 / 66 of the map's 600 units.
  EXPECT_NEAR(dot->anchoredPosition.x, 16.0f / 66.0f * 600.0f, 1e-3f);
  EXPECT_NEAR(dot->anchoredPosition.y, 0.0f, 1e-3f);

  full->SetActive(false);
  eng().RunFrame();
  EXPECT_EQ(map->followTarget(), player);
  EXPECT_FLOAT_EQ(map->orthographicSize(), view->cornerHalfHeight);
  EXPECT_EQ(dot->anchoredPosition, glm::vec2(0.0f));
}

}  // namespace
