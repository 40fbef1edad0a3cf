// What the off-screen renderer draws, and where: sprites, their order, mirroring, rotation, tint, screen layers.
#include <SDL.h>

#include <filesystem>

#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "render/render_fixture.h"
#include "support/engine_fixture.h"

namespace render_test {
namespace {

TEST_F(RenderTest, SpritesLandWhereTheirObjectsAreAndTheScreenshotShowsIt) {
  Put(Solid("red", kRed), {2.0f, 1.0f});
  Put(Solid("blue", kBlue, 2, 1), {-3.0f, -2.0f});
  eng().RunFrame();
  auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame);
  // Red covers pixels x 184..199, y 66..81; blue x 96..127, y 114..129.
  EXPECT_EQ(frame->At(184, 66), kRed);
  EXPECT_EQ(frame->At(199, 81), kRed);
  EXPECT_EQ(frame->At(183, 66), kBackground);
  EXPECT_EQ(frame->At(200, 81), kBackground);
  EXPECT_EQ(frame->At(184, 65), kBackground);
  EXPECT_EQ(frame->At(184, 82), kBackground);
  EXPECT_EQ(frame->At(96, 114), kBlue);
  EXPECT_EQ(frame->At(127, 129), kBlue);
  EXPECT_EQ(frame->At(128, 129), kBackground);
  EXPECT_EQ(frame->At(160, 90), kBackground);

  const auto path = testing_support::ScratchPath("vellmora_screenshot_test.png").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::SaveScreenshot(path));
  auto png = engine::Bitmap::Load(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 320);
  EXPECT_EQ(png->height(), 180);
  EXPECT_EQ(png->At(190, 70), kRed);
  EXPECT_EQ(png->At(100, 120), kBlue);
  EXPECT_EQ(png->At(5, 5), kBackground);
  std::filesystem::remove(path);
}

TEST_F(RenderTest, SortingOrderThenHeightThenEnableOrderDecideWhatIsOnTop) {
  struct Case {
    const char* label;
    int orderA;
    float yA;
    int orderB;
    float yB;
    engine::Rgba top;  // A is red and enabled first, B is blue
  };
  const Case cases[] = {
      {"higher order on top", 1, 0.0f, 0, 0.0f, kRed},
      {"higher order wins over height", 0, 0.2f, 1, 0.4f, kBlue},
      {"same order: the lower one is in front", 0, 0.2f, 0, 0.0f, kBlue},
      {"same order: the lower one is in front (swapped)", 0, 0.0f, 0, 0.2f, kRed},
      {"same order and height: enabled later on top", 0, 0.0f, 0, 0.0f, kBlue},
  };
  const auto red = Solid("red", kRed), blue = Solid("blue", kBlue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto* a = Put(red, {0.0f, c.yA}, c.orderA);
    auto* b = Put(blue, {0.0f, c.yB}, c.orderB);
    EXPECT_EQ(Draw({0.1f, 0.1f}), c.top);
    engine::Destroy(&a->gameObject());
    engine::Destroy(&b->gameObject());
    eng().RunFrame();
  }
}

TEST_F(RenderTest, MirroringAndFlipsShowThePictureTheOtherWayRound) {
  // Left half red, right half green, pivot at the centre.
  engine::Bitmap half(16, 16, kGreen);
  half.FillRect(0, 0, 8, 16, kRed);
  const auto sprite = engine::MakeSprite("half", half);
  struct Case {
    const char* label;
    bool turned;  // half a turn about the vertical axis
    bool flipX;
    float scaleX;
    engine::Rgba left;
  };
  const Case cases[] = {
      {"as painted", false, false, 1.0f, kRed},
      {"turned about y", true, false, 1.0f, kGreen},
      {"flipX", false, true, 1.0f, kGreen},
      {"turned and flipped", true, true, 1.0f, kRed},
      {"negative scale", false, false, -1.0f, kGreen},
  };
  auto* r = Put(sprite, {0.0f, 0.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    r->transform().SetEulerAngles({0.0f, c.turned ? 180.0f : 0.0f, 0.0f});
    r->transform().SetLocalScale({c.scaleX, 1.0f, 1.0f});
    r->SetFlipX(c.flipX);
    eng().RunFrame();
    EXPECT_EQ(PixelAt({-0.25f, 0.0f}), c.left);
    EXPECT_EQ(PixelAt({0.25f, 0.0f}), c.left == kRed ? kGreen : kRed);
    EXPECT_EQ(PixelAt({-0.6f, 0.0f}), kBackground);
  }
}

TEST_F(RenderTest, RotationAboutZTurnsTheSpriteAroundItsPivot) {
  auto* r = Put(Solid("bar", kRed, 3, 1), {0.0f, 0.0f});  // 3 wide, 1 high
  EXPECT_EQ(Draw({1.2f, 0.0f}), kRed);
  EXPECT_EQ(PixelAt({0.0f, 1.2f}), kBackground);
  r->transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // now 1 wide, 3 high
  EXPECT_EQ(Draw({0.0f, 1.2f}), kRed);
  EXPECT_EQ(PixelAt({0.0f, -1.2f}), kRed);
  EXPECT_EQ(PixelAt({1.2f, 0.0f}), kBackground);
}

TEST_F(RenderTest, ThePivotIsWhereTheObjectStands) {
  engine::MakeSprite("feet", engine::Bitmap(16, 32, kBlue), {0.5f, 0.0f});
  Put(engine::SpriteLibrary::Find("feet"), {0.0f, 0.0f});
  EXPECT_EQ(Draw({0.0f, 1.8f}), kBlue);
  EXPECT_EQ(PixelAt({0.0f, -0.2f}), kBackground);
}

TEST_F(RenderTest, ColourTintsAndFades) {
  auto* r = Put(Solid("white", kWhite), {0.0f, 0.0f});
  r->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(Draw({0.1f, 0.1f}), engine::Rgba(255, 0, 0));
  r->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  EXPECT_EQ(Draw({0.1f, 0.1f}), kBackground);
  r->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  const engine::Rgba half = Draw({0.1f, 0.1f});
  EXPECT_NEAR(half.r, (255 + kBackground.r) / 2, 2);
  EXPECT_NEAR(half.b, (255 + kBackground.b) / 2, 2);
}

TEST_F(RenderTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
  auto* r = Put(Solid("red", kRed), {0.0f, 0.0f});
  r->SetEnabled(false);
  EXPECT_EQ(Draw({0.1f, 0.1f}), kBackground);
  r->SetEnabled(true);
  r->gameObject().SetActive(false);
  EXPECT_EQ(Draw({0.1f, 0.1f}), kBackground);
  r->gameObject().SetActive(true);
  EXPECT_EQ(Draw({0.1f, 0.1f}), kRed);
}

// A UI canvas stand-in: fills the top-left quarter of the screen.
struct Overlay : engine::ScreenLayer {
  int order = 0;
  engine::Rgba colour;
  int screenOrder() const override { return order; }
  void DrawScreen(engine::DrawList& out, int w, int h) override {
    const SDL_FRect rect{0, 0, static_cast<float>(w / 2), static_cast<float>(h / 2)};
    out.Fill(&rect, colour.WithAlpha(255), SDL_BLENDMODE_NONE);
  }
};

TEST_F(RenderTest, ScreenLayersDrawOverTheWorldInTheirOrder) {
  Put(Solid("big", kRed, 20, 11), {0.0f, 0.0f});
  Overlay green, blue;
  green.colour = kGreen;
  green.order = 2;
  blue.colour = kBlue;
  blue.order = 1;
  engine::ScreenLayers::Add(&green);
  engine::ScreenLayers::Add(&blue);
  eng().RunFrame();
  auto frame = engine::CaptureFrame();
  engine::ScreenLayers::Remove(&green);
  engine::ScreenLayers::Remove(&blue);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->At(10, 10), kGreen);
  EXPECT_EQ(frame->At(300, 170), kRed);
  EXPECT_EQ(engine::Screen::width(), 320);
  EXPECT_EQ(engine::Screen::height(), 180);
}

TEST_F(RenderTest, ScreenshotsNeedARenderer) {
  engine::Engine::Reset();
  engine::LogCapture log;
  EXPECT_FALSE(engine::SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                      "No screenshot for '/tmp/never.png': nothing is being drawn (no renderer installed)"));
}

TEST_F(RenderTest, WithoutACameraTheWorldIsNotDrawn) {
  Put(Solid("red", kRed), {0.0f, 0.0f});
  camera->SetEnabled(false);
  EXPECT_EQ(Draw({0.1f, 0.1f}), engine::Rgba(0, 0, 0));
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Two characters of one order cross: a tall one standing on its feet (pivot at the bottom) and a short one
// whose pivot is its centre. What counts is where each one's feet are, not where its pivot is.
TEST_F(RenderTest, TwoSpritesCrossingSwapWhoIsInFrontWhenTheirFeetPass) {
  const auto tall = engine::MakeSprite("tall", engine::Bitmap(16, 48, kRed), {0.5f, 0.0f});
  const auto shortOne = Solid("short", kBlue);  // 1 × 1, pivot in the middle: feet half a unit below it
  auto* giant = Put(tall, {0.0f, 0.0f}, 10);    // feet at y 0, head at y 3
  auto* walker = Put(shortOne, {0.0f, 1.2f}, 10);
  struct Step {
    float walkerY;  // the walker's centre; its feet are 0.5 lower
    engine::Rgba front;
  };
  // The walker comes down past the giant: behind while its feet are above the giant's, in front once below.
  // In the third step its centre is still above the giant's pivot: sorting by pivots would get that one wrong.
  const Step steps[] = {{1.2f, kRed}, {0.6f, kRed}, {0.3f, kBlue}, {-0.1f, kBlue}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.walkerY);
    walker->transform().SetPosition({0.0f, s.walkerY, 0.0f});
    EXPECT_EQ(Draw({0.1f, s.walkerY + 0.05f}), s.front);
  }
  engine::Destroy(&giant->gameObject());
  engine::Destroy(&walker->gameObject());
  eng().RunFrame();
}

}  // namespace
}  // namespace render_test
