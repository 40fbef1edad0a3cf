// Anchored rectangles and how a canvas maps its reference layout onto screens of other sizes.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;

// Checks the arithmetic that turns anchors, pivot, position and size into rectangles. Table rows
// go through GetParam into RectIn on a bare component, while the CanvasLayout tests build elements
// on a live canvas and read back Layout, ScreenRectOf or rect. Canvas units count y upwards from
// the bottom and screen rectangles count it downwards from the top, so expected screen values
// subtract from the screen height. The last test checks how canvases are listed as they are hidden
// and destroyed.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect expected;  // inside a parent at (100, 50) of 400 x 200
};

class AnchorCases : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorCases, PlacesTheRectangleInItsParent) {
  const AnchorCase& c = GetParam();
  // RectIn needs no scene: a bare component is enough to hold the numbers.
  RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.size;
  // The size is the anchor span plus sizeDelta, and the pivot lands on the anchor point plus the
  // position. For the upper-right case the anchor is (500, 250), the offset gives (490, 245), and
  // taking off the full 40 x 20 gives (450, 225). For the stretched case the width is 400 - 20 =
  // 380.
  const UiRect r = rt.RectIn({100, 50, 400, 200});
  EXPECT_FLOAT_EQ(r.x, c.expected.x);
  EXPECT_FLOAT_EQ(r.y, c.expected.y);
  EXPECT_FLOAT_EQ(r.width, c.expected.width);
  EXPECT_FLOAT_EQ(r.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, AnchorCases,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        AnchorCase{"lower_left_corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
        AnchorCase{
            "upper_right_corner_pivot_top_right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {450, 225, 40, 20}},
        AnchorCase{"stretch_with_margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        AnchorCase{"stretch_horizontally_bottom_bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {100, 58, 400, 30}},
        AnchorCase{"pivot_moves_the_box_not_the_point",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {0, 0},
                   {40, 20},
                   {300, 130, 40, 20}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

class CanvasLayout : public ui_testing::UiTest {};

TEST_F(CanvasLayout, ScalesTheReferenceToFitAndGivesExtraLengthToTheWideSide) {
  engine::Canvas* canvas = MakeCanvas();
  struct Screen {
    int w, h;
    float scale, canvasW, canvasH;
  };
  // The scale is the smaller of width / 1280 and height / 720, and the canvas is the screen
  // divided by it. At 2400 x 1080 that is min(1.875, 1.5) = 1.5, so the canvas is 1600 x 720.
  for (Screen s : {Screen{1280, 720, 1.0f, 1280, 720}, Screen{2560, 1440, 2.0f, 1280, 720},
                   Screen{2400, 1080, 1.5f, 1600, 720}, Screen{1024, 768, 0.8f, 1280, 960}}) {
    engine::Screen::SetSize(s.w, s.h);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), s.scale) << s.w << "x" << s.h;
    EXPECT_FLOAT_EQ(canvas->rect().width, s.canvasW) << s.w << "x" << s.h;
    EXPECT_FLOAT_EQ(canvas->rect().height, s.canvasH) << s.w << "x" << s.h;
  }
}

TEST_F(CanvasLayout, CornerElementsStayInTheirCornersOnAWidePhone) {
  engine::Screen::SetSize(2400, 1080);
  engine::Canvas* canvas = MakeCanvas();
  auto* stick = Element(*canvas, "Joystick", {0, 0}, {40, 40}, {200, 200})->GetComponent<RectTransform>();
  auto* attack = Element(*canvas, "Attack", {1, 0}, {-40, 40}, {120, 120})->GetComponent<RectTransform>();
  // The pivot is the button's lower-right corner, so its right edge lies 40 units, or 60 pixels,
  // from the screen's right side.
  attack->pivot = {1, 0};
  stick->pivot = {0, 0};
  // Screen rectangles are (x, y top-left, w, h) in pixels at scale 1.5.
  EXPECT_EQ(canvas->ScreenRectOf(*stick), glm::vec4(60, 1080 - 60 - 300, 300, 300));
  EXPECT_EQ(canvas->ScreenRectOf(*attack), glm::vec4(2400 - 60 - 180, 1080 - 60 - 180, 180, 180));
}

TEST_F(CanvasLayout, ChildrenAreLaidOutInsideTheirParentAndInactiveOnesAreLeftOut) {
  engine::Canvas* canvas = MakeCanvas();
  engine::GameObject* panel = Element(*canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  engine::GameObject* label = Element(*panel->GetComponent<RectTransform>(), "Label", {0, 1}, {10, -10}, {100, 20});
  label->GetComponent<RectTransform>()->pivot = {0, 1};
  engine::GameObject* hidden = Element(*canvas, "Hidden", {0, 0}, {0, 0}, {10, 10});
  hidden->SetActive(false);

  const auto placed = canvas->Layout();
  // The canvas's own rectangle is not listed. A parent comes before its child, which the indexes
  // below rely on.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].element, panel->GetComponent<RectTransform>());
  EXPECT_EQ(placed[1].element, label->GetComponent<RectTransform>());
  // Panel spans x 440..840, y (up) 260..460; the label hangs 10 units inside its upper-left corner.
  EXPECT_EQ(placed[1].screenRect, glm::vec4(450, 720 - 450, 100, 20));
  // The label's top is at 460 - 10 = 450, and rect() gives its bottom, 450 - 20 = 430.
  EXPECT_EQ(label->GetComponent<RectTransform>()->rect(), (UiRect{450, 430, 100, 20}));
}

TEST_F(CanvasLayout, WorldSpaceElementsHangAtTheirWorldPosition) {
  engine::Canvas* canvas = MakeCanvas();
  canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
  engine::GameObject* number = Element(*canvas, "Number", {0.5f, 0.5f}, {0, 0}, {60, 30});
  number->transform().SetPosition({2.0f, 1.0f, 0.0f});
  const glm::vec2 at = engine::Canvas::WorldToScreen({2.0f, 1.0f, 0.0f});
  const glm::vec4 r = canvas->ScreenRectOf(*number->GetComponent<RectTransform>());
  // The element's centre, not its corner, falls on the projected point.
  EXPECT_FLOAT_EQ(r.x + r.z / 2, at.x);
  EXPECT_FLOAT_EQ(r.y + r.w / 2, at.y);
  EXPECT_FLOAT_EQ(r.z, 60);
  number->transform().SetPosition({3.0f, 1.0f, 0.0f});
  EXPECT_GT(canvas->ScreenRectOf(*number->GetComponent<RectTransform>()).x, r.x);
}

TEST_F(CanvasLayout, EnabledCanvasesAreScreenLayersOnlyWhileEnabled) {
  engine::Canvas* hud = MakeCanvas(5, "HUD");
  engine::Canvas* menu = MakeCanvas(10, "Menu");
  auto layers = engine::ScreenLayers::Sorted();
  ASSERT_EQ(layers.size(), 2u);
  // Lowest sorting order first, so that later layers draw over earlier ones.
  EXPECT_EQ(layers[0], hud);
  EXPECT_EQ(layers[1], menu);
  EXPECT_EQ(engine::Canvas::ActiveCanvases().front(), menu);  // touches try the top canvas first
  menu->gameObject().SetActive(false);
  EXPECT_EQ(engine::ScreenLayers::Sorted().size(), 1u);
  engine::Destroy(&hud->gameObject());
  // The destroyed canvas is looked for after a frame has run, whereas SetActive above shows its
  // effect at once.
  eng().RunFrame();
  EXPECT_TRUE(engine::ScreenLayers::Sorted().empty());
}

}  // namespace
