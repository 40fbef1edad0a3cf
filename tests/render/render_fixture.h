#pragma once
// Rendering tests draw into a 320×180 off-screen image with one camera at the origin showing 16 screen pixels
// per world unit: world (x, y) lands on pixel (160 + 16x, 90 - 16y).
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace render_test {

inline constexpr engine::Rgba kBackground{10, 20, 30};
inline constexpr engine::Rgba kRed{220, 30, 30};
inline constexpr engine::Rgba kGreen{30, 200, 60};
inline constexpr engine::Rgba kBlue{40, 60, 230};
inline constexpr engine::Rgba kWhite{255, 255, 255};

class RenderTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::InstallOffscreenRenderer(320, 180));
    auto* go = engine::CreateGameObject("Main Camera");
    camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5.625f);  // 180 px / 11.25 units = 16 px per unit
    camera->SetBackground(kBackground);
  }

  /// A one-colour sprite of w × h world units (16 px each).
  static engine::SpritePtr Solid(const std::string& name, engine::Rgba c, int w = 1, int h = 1) {
    return engine::MakeSprite(name, engine::Bitmap(16 * w, 16 * h, c));
  }
  engine::SpriteRenderer* Put(engine::SpritePtr sprite, glm::vec2 at, int order = 0) {
    auto* go = engine::CreateGameObject(sprite->name);
    go->transform().SetPosition({at, 0.0f});
    auto* r = go->AddComponent<engine::SpriteRenderer>(sprite);
    r->SetSortingOrder(order);
    return r;
  }
  /// Draws one frame and returns the pixel under a world point.
  engine::Rgba PixelAt(glm::vec2 world) {
    const auto frame = engine::CaptureFrame();
    EXPECT_TRUE(frame.has_value());
    if (!frame) return {};
    return frame->At(static_cast<int>(160 + 16 * world.x), static_cast<int>(90 - 16 * world.y));
  }
  engine::Rgba Draw(glm::vec2 world) {
    eng().RunFrame();
    return PixelAt(world);
  }

  engine::Camera* camera = nullptr;
};

}  // namespace render_test

namespace engine {
inline void PrintTo(const Rgba& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine
