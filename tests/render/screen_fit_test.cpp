// The common desktop screens: the window fit, the world camera and the UI canvas together give whole-number
// pixels, at least the 15 tiles the game is made for, and a UI that fits.
#include <vector>

#include "engine/render/window_backend.h"
#include "engine/ui/canvas.h"
#include "render/render_fixture.h"

namespace {

struct ScreenCase {
  int w, h;
  int texel;        // screen pixels to an art pixel of the world
  float tilesHigh;  // world units from the top of the view to its bottom
};

// 7.5 is the run's orthographic size (15 tiles on 720 lines, three pixels to a texel).
const ScreenCase kScreens[] = {
    {1280, 720, 3, 15.0f},    {1366, 768, 3, 16.0f},  {1600, 900, 3, 18.75f},
    {1920, 1080, 4, 16.875f}, {2560, 1440, 6, 15.0f}, {3840, 2160, 9, 15.0f},
};

TEST(ScreenFit, CommonScreensGetWholePixelsAndAtLeastTheDesignedView) {
  engine::Camera camera;
  camera.SetOrthographicSize(7.5f);
  camera.SetPixelSnap(engine::kDefaultPixelsPerUnit);
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    const engine::ViewFit fit = engine::FitView(s.w, s.h, 720);
    ASSERT_GT(fit.scale, 0);
    // The logical view covers the drawable but for a border thinner than one scaled pixel.
    EXPECT_LT(s.w - fit.logicalWidth * fit.scale, fit.scale);
    EXPECT_LT(s.h - fit.logicalHeight * fit.scale, fit.scale);
    const float ppu = camera.PixelsPerUnit(fit.logicalWidth, fit.logicalHeight);
    EXPECT_FLOAT_EQ(ppu * fit.scale / engine::kDefaultPixelsPerUnit, static_cast<float>(s.texel));
    EXPECT_FLOAT_EQ(2.0f * camera.HalfHeight(fit.logicalWidth, fit.logicalHeight), s.tilesHigh);
    EXPECT_GE(camera.HalfWidth(fit.logicalWidth, fit.logicalHeight), 7.5f * 16.0f / 9.0f - 1e-4f);
  }
}

TEST(ScreenFit, TheUiCanvasHoldsItsWholeLayoutOnEveryCommonScreen) {
  engine::Canvas canvas;
  for (const ScreenCase& s : kScreens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    const engine::ViewFit fit = engine::FitView(s.w, s.h, 720);
    const float scale = canvas.ScaleFactor(fit.logicalWidth, fit.logicalHeight);
    // Never smaller than designed, and the 1280x720 layout fits whole (edge-anchored controls stay on screen).
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(1280.0f * scale, static_cast<float>(fit.logicalWidth) + 0.5f);
    EXPECT_LE(720.0f * scale, static_cast<float>(fit.logicalHeight) + 0.5f);
  }
}

TEST(ScreenFit, ACameraWithoutSnappingKeepsItsExactView) {
  engine::Camera camera;
  camera.SetOrthographicSize(7.5f);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(1920, 1080), 72.0f);
  EXPECT_FLOAT_EQ(camera.HalfHeight(1920, 1080), 7.5f);
  camera.SetPixelSnap(16.0f);
  // A view too short for its size still gets one pixel to a texel rather than none.
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(100, 100), 16.0f);
}

// Drawn at 1920x1080, a sprite of alternating texel columns comes out in runs of exactly four pixels.
class WideScreenTest : public testing_support::EngineTest {};

TEST_F(WideScreenTest, ArtPixelsAreEvenlyWideAt1920x1080) {
  ASSERT_TRUE(engine::InstallOffscreenRenderer(1920, 1080));
  auto* cameraObject = engine::CreateGameObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(7.5f);
  camera->SetPixelSnap(engine::kDefaultPixelsPerUnit);
  camera->SetBackground({0, 0, 0});
  engine::Bitmap stripes(16, 16, render_test::kWhite);
  for (int y = 0; y < 16; ++y)
    for (int x = 1; x < 16; x += 2) stripes.Set(x, y, render_test::kRed);
  auto* go = engine::CreateGameObject("stripes");
  go->transform().SetPosition({0.3f, 0.1f, 0.0f});  // off the pixel grid on purpose
  go->AddComponent<engine::SpriteRenderer>(engine::MakeSprite("stripes", stripes));
  eng().RunFrame();
  const auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame.has_value());
  std::vector<int> runs;
  engine::Rgba last = frame->At(0, 540);
  int run = 0;
  for (int x = 0; x < frame->width(); ++x) {
    const engine::Rgba c = frame->At(x, 540);
    if (c == last) {
      ++run;
      continue;
    }
    if (last != engine::Rgba{0, 0, 0}) runs.push_back(run);
    last = c;
    run = 1;
  }
  ASSERT_EQ(runs.size(), 16u);
  for (int r : runs) EXPECT_EQ(r, 4);
}

}  // namespace
