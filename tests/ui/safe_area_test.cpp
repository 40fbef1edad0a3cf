// The safe area: a phone's notch and gesture bar stay clear of the touch controls.
#include <gtest/gtest.h>

#include "engine/ui/safe_area.h"
#include "ui_fixture.h"

namespace {

class SafeAreaTest : public ui_testing::UiTest {
 protected:
  void TearDown() override {
    engine::Screen::SetSafeArea({});
    UiTest::TearDown();
  }
};

TEST_F(SafeAreaTest, ControlsAnchoredToTheEdgesStayInsideTheInsetsAndTheMargin) {
  engine::Screen::SetSize(2560, 1440);  // canvas scale 2: 80 screen pixels are 40 canvas units
  engine::Screen::SetSafeArea({120.0f, 0.0f, 80.0f, 60.0f});
  engine::Canvas* canvas = MakeCanvas();
  engine::GameObject* area = engine::CreateGameObject("SafeArea", &canvas->transform());
  area->AddComponent<engine::RectTransform>();
  auto* safe = area->AddComponent<engine::SafeArea>();
  safe->margin = 10.0f;
  engine::GameObject* corner = Element(*safe, "Stick", {0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
  engine::GameObject* right = Element(*safe, "Attack", {1.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
  eng().RunFrame();
  const engine::UiRect stick = corner->GetComponent<engine::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(stick.x, 60.0f + 10.0f);
  EXPECT_FLOAT_EQ(stick.y, 30.0f + 10.0f);
  const engine::UiRect attack = right->GetComponent<engine::RectTransform>()->rect();
  EXPECT_FLOAT_EQ(attack.x + attack.width, 1280.0f - 40.0f - 10.0f);
  EXPECT_FLOAT_EQ(attack.y + attack.height, 720.0f - 10.0f);

  engine::Screen::SetSafeArea({});  // the bar went away: the next frame follows
  eng().RunFrame();
  EXPECT_FLOAT_EQ(corner->GetComponent<engine::RectTransform>()->rect().x, 10.0f);
}

}  // namespace
