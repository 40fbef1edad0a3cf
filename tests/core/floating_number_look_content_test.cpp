// What the player sees of a hit: the red number over the entity and the sparks where it landed.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/object/api.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "support/core_rig.h"
#include "support/engine_fixture.h"

namespace {

class FloatingNumberLookTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::InstallOffscreenRenderer(640, 360));
    auto* camera = engine::CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.625f);  // 32 px per world unit, world (0, 0) at pixel (320, 180)
    camera->SetBackground(engine::Rgba{10, 20, 30});
  }
  /// Pixels of the frame inside a box (pixel coordinates) that match `pred`.
  template <class Pred>
  static int Count(const engine::Bitmap& f, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (pred(f.At(x, y))) ++n;
    return n;
  }
};

TEST_F(FloatingNumberLookTest, HitShowsARedNumberAboveAndSparksAtTheEntity) {
  core_test::TestEntity e = core_test::SpawnTestEntity(glm::vec2(0, -1));
  eng().RunFrames(1);
  e.damage->DecreaseAttribute(37, 0, 0);
  eng().RunFrames(5);
  const auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame.has_value());
  if (const char* dir = std::getenv("VELLMORA_SHOTS")) frame->SavePng(std::string(dir) + "/hit_number.png");
  // The number sits one unit above the entity (pixel row ~180) and drifts up; the sparks fly out from y = -1.
  const int red = Count(*frame, 240, 100, 400, 185, [](engine::Rgba c) { return c.r > 150 && c.g < 90 && c.b < 90; });
  EXPECT_GT(red, 20) << "the red damage number";
  const int sparks = Count(*frame, 260, 180, 420, 250, [](engine::Rgba c) { return c.r > 200 && c.g > 120; });
  EXPECT_GT(sparks, 3) << "the hit sparks";

  eng().RunFrames(90);  // numbers and sparks have gone, the canvas is hidden
  EXPECT_EQ(core_test::CountNamed("DamageNumber"), 0);
  EXPECT_EQ(core_test::CountNamed("HitParticles"), 0);
}

}  // namespace
