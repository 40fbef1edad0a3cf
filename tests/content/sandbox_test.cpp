// The sandbox room run headless as a player would see it: walking into walls, the slime's splat, the torch
// button, and what the off-screen frame shows where.
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/object/scene.h"
#include "engine/object/tilemap.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

using engine::InputScript;
using engine::Rgba;

// Loads the sandbox scene on a 640 by 360 off-screen renderer, plays it through injected keys,
// fingers and mouse events, and checks object state, recorded sounds, captured logs or pixels. The
// tests inject first, then run frames, then look; a key stays down until its release is injected.
// SetUp finds the objects that several tests share. ScreenMean and PaintedMean supply the two
// colours compared when a captured frame is held against the tile art.
class Sandbox : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(engine::InstallOffscreenRenderer(640, 360));
    // Created before the scene loads, so warnings and errors from loading count too.
    log = std::make_unique<engine::LogCapture>();
    ASSERT_TRUE(eng().LoadSceneNow("sandbox"));
    wanderer = Object("Wanderer");
    walls = Object("Walls")->GetComponent<engine::TileLayer>();
    hud = Object("HUD")->GetComponent<engine::Canvas>();
    Frames(1);
  }

  engine::GameObject* Object(std::string_view name) {
    engine::GameObject* go = eng().scene().Find(name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng().RunFrame();
  }
  glm::vec2 at() const { return glm::vec2(wanderer->transform().position()); }
  glm::vec2 ScreenCentreOf(std::string_view element) {
    const glm::vec4 r = hud->ScreenRectOf(*Object(element)->GetComponent<engine::RectTransform>());
    return {r.x + r.z / 2, r.y + r.w / 2};
  }
  // Press and release fall in separate frames, so a click moves the scene on by two frames.
  void Click(glm::vec2 screen) {
    engine::Input::Inject(InputScript::MakeMouseButton(true, screen));
    Frames(1);
    engine::Input::Inject(InputScript::MakeMouseButton(false, screen));
    Frames(1);
  }

  /// Mean colour of the screen pixels over a world rectangle of the last frame.
  glm::vec3 ScreenMean(const engine::Bitmap& frame, glm::vec2 worldMin, glm::vec2 worldMax) {
    // World y grows upwards and screen y downwards, so the world's upper left corner becomes the
    // smallest screen x and y. The camera is read as it stands now, so measure a frame before
    // running more of them.
    const glm::vec2 a = engine::Camera::main()->WorldToScreen(glm::vec3(worldMin.x, worldMax.y, 0.0f));
    const glm::vec2 b = engine::Camera::main()->WorldToScreen(glm::vec3(worldMax.x, worldMin.y, 0.0f));
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x, ++n) {
        const Rgba p = frame.At(x, y);
        sum += glm::vec3(p.r, p.g, p.b);
      }
    // A rectangle that covers no pixel yields black instead of a division by zero.
    return n ? sum / static_cast<float>(n) : sum;
  }
  /// Mean colour of the middle half of a tile's painted picture, darkened by the room's ambient light.
  static glm::vec3 PaintedMean(const engine::Tile& tile) {
    const engine::SpritePtr sprite = engine::SpriteLibrary::FindVariant(tile.sprite, tile.variant);
    EXPECT_NE(sprite, nullptr) << tile.sprite;
    if (!sprite) return {};
    const engine::PixelRect& r = sprite->rect;
    glm::vec3 sum(0.0f);
    int n = 0;
    // For a picture 16 pixels high this takes rows 4 to 11. The offsets from r matter because the
    // sprite may be only a part of its texture.
    for (int y = r.y + r.h / 4; y < r.y + r.h * 3 / 4; ++y)
      for (int x = r.x + r.w / 4; x < r.x + r.w * 3 / 4; ++x, ++n) {
        const Rgba p = sprite->texture->image().At(x, y);
        sum += glm::vec3(p.r, p.g, p.b);
      }
    // Ambient channels run to 255, so a painted 200 under an ambient 51 comes out as 40.
    const Rgba amb = engine::Lighting::ambient();
    return sum / static_cast<float>(n) * glm::vec3(amb.r, amb.g, amb.b) / 255.0f;
  }

  std::unique_ptr<engine::LogCapture> log;
  engine::GameObject* wanderer = nullptr;
  engine::TileLayer* walls = nullptr;
  engine::Canvas* hud = nullptr;
};

TEST_F(Sandbox, PlaysWithoutAWarningOrAnError) {
  // Every sprite its clips and tiles name exists, the fonts load, the controllers check out.
  engine::Input::Inject(InputScript::MakeKey(SDLK_w, true));
  // W stays held through both stretches, so the walking input goes on while the click changes the
  // torch.
  Frames(60);
  Click(ScreenCentreOf("TorchButton"));
  Frames(60);
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning), ::testing::IsEmpty());
  EXPECT_THAT(log->Texts(engine::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(Sandbox, TheWandererWalksRightUntilTheWallInItsRowStopsIt) {
  auto* feet = wanderer->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(feet, nullptr);
  // The first wall cell to the right of the feet, wherever the room puts it.
  const glm::ivec2 start = walls->WorldToCell(glm::vec3(feet->bounds().center(), 0.0f));
  // The scan gives up after 40 cells, so a room without a wall on that side fails the next
  // assertion instead of looping forever.
  glm::ivec2 wall = start;
  while (!walls->HasTile(wall) && wall.x < start.x + 40) ++wall.x;
  ASSERT_TRUE(walls->HasTile(wall));
  const float startY = at().y;

  engine::Input::Inject(InputScript::MakeKey(SDLK_d, true));
  Frames(20);
  EXPECT_GT(at().x, -1.0f);
  EXPECT_TRUE(wanderer->GetComponent<engine::Animator>()->IsInState("walk"));
  Frames(100);
  const float stoppedX = at().x;
  // The right edge of the collider, not the object's position, has to meet the left edge of the
  // wall cell.
  EXPECT_NEAR(feet->bounds().max.x, walls->CellToWorld(wall).x, 0.02f);
  Frames(60);  // still pushing: it neither creeps into the wall nor slides along it
  EXPECT_NEAR(at().x, stoppedX, 1e-3f);
  EXPECT_NEAR(at().y, startY, 1e-3f);

  engine::Input::Inject(InputScript::MakeKey(SDLK_d, false));
  Frames(2);
  EXPECT_TRUE(wanderer->GetComponent<engine::Animator>()->IsInState("idle"));
}

TEST_F(Sandbox, AFingerOnTheStickWalksTheWandererTheWayItPoints) {
  const glm::vec2 stick = ScreenCentreOf("Joystick");
  const glm::vec2 from = at();
  engine::Input::Inject(InputScript::MakeFinger(SDL_FINGERDOWN, 1, 7, stick));
  engine::Input::Inject(
      InputScript::MakeFinger(SDL_FINGERMOTION, 1, 7, stick + glm::vec2(-100.0f, 0.0f)));  // full left
  Frames(30);
  EXPECT_LT(at().x, from.x - 1.0f);
  EXPECT_NEAR(at().y, from.y, 1e-3f);
  EXPECT_TRUE(wanderer->GetComponent<engine::SpriteRenderer>()->flipX());  // faces the way it walks

  engine::Input::Inject(InputScript::MakeFinger(SDL_FINGERUP, 1, 7, stick));
  Frames(1);
  // Taken one frame after the finger lifts, so a last step in that frame would not count; the ten
  // that follow must not move the wanderer.
  const glm::vec2 released = at();
  Frames(10);
  EXPECT_NEAR(glm::distance(at(), released), 0.0f, 1e-3f);
}

TEST_F(Sandbox, TheSlimeSplatsOnceEachTimeItLands) {
  engine::AudioRecorder* recorder = eng().service<engine::Audio>().recorder();
  ASSERT_NE(recorder, nullptr);
  int frames = 0;
  // Stepping one frame at a time stops on the frame of the first splat, so the hops counted below
  // start from there. The limit of 120 frames is two and a half hops.
  while (recorder->Count("sandbox_splat") == 0 && frames < 120) {
    Frames(1);
    ++frames;
  }
  // Fails both when the loop ran out with no splat and when one landing played it twice.
  ASSERT_EQ(recorder->Count("sandbox_splat"), 1);
  EXPECT_EQ(recorder->plays().back().source.get(), Object("Slime"));

  // A hop lasts 0.8 s, 48 frames: three more hops, three more splats, none twice.
  Frames(3 * 48);
  EXPECT_EQ(recorder->Count("sandbox_splat"), 4);
}

TEST_F(Sandbox, TheTorchButtonPutsTheLightOutAndLightsItAgain) {
  engine::GameObject* torch = Object("Torch");
  auto* light = torch->GetComponent<engine::Light2D>();
  auto* label = Object("TorchButton")->GetComponentInChildren<engine::Text>();
  ASSERT_TRUE(light && label);
  // A floor spot just below the torch.
  const glm::vec2 spot = glm::vec2(light->transform().position()) + glm::vec2(0.0f, -2.0f);
  // Sums the three channels over a square 0.6 units wide, giving 0 to 765. A failed capture counts
  // as 0, and a lit value of 0 cannot pass the comparison with dark.
  auto brightness = [&] {
    const auto frame = engine::CaptureFrame();
    const glm::vec3 c = frame ? ScreenMean(*frame, spot - 0.3f, spot + 0.3f) : glm::vec3(0.0f);
    return c.r + c.g + c.b;
  };
  const float lit = brightness();
  const glm::vec2 button = ScreenCentreOf("TorchButton");

  Click(button);
  EXPECT_FALSE(light->isActiveAndEnabled());
  // The label names what the next click does: it now offers to light the torch, and after the
  // second click to put it out.
  EXPECT_EQ(label->text(), "点燃火把");
  EXPECT_EQ(eng().service<engine::Audio>().recorder()->Count("sandbox_click"), 1);
  Frames(1);
  EXPECT_TRUE(torch->GetComponent<engine::Animator>()->IsInState("out"));
  const float dark = brightness();
  // With lit at 300, dark has to be under 210 and the relit spot above 255. The spot need not turn
  // black, as ambient light remains.
  EXPECT_LT(dark, lit * 0.7f) << "lit " << lit << " dark " << dark;

  Click(button);
  EXPECT_TRUE(light->isActiveAndEnabled());
  EXPECT_EQ(label->text(), "熄灭火把");
  Frames(1);
  EXPECT_TRUE(torch->GetComponent<engine::Animator>()->IsInState("burn"));
  EXPECT_GT(brightness(), lit * 0.85f);
}

TEST_F(Sandbox, DraggingAlongTheVolumeBarSetsTheMasterVolume) {
  engine::GameObject* bar = Object("Volume");
  const glm::vec4 r = hud->ScreenRectOf(*bar->GetComponent<engine::RectTransform>());
  const float y = r.y + r.w / 2;
  // The press lands at 90 % and the drag ends at 25 %, so the expected volume can only come from
  // the motion. On a bar from 100 to 300 that is x 280, then 150.
  engine::Input::Inject(InputScript::MakeMouseButton(true, {r.x + r.z * 0.9f, y}));
  Frames(1);
  engine::Input::Inject(InputScript::MakeMouseMotion({r.x + r.z * 0.25f, y}));
  Frames(1);
  EXPECT_NEAR(eng().service<engine::Audio>().masterVolume(), 0.25f, 0.02f);
  // Past the bar's end the volume stays at its limit, and the fill shows what is set.
  engine::Input::Inject(InputScript::MakeMouseMotion({r.x - 50.0f, y}));
  engine::Input::Inject(InputScript::MakeMouseButton(false, {r.x - 50.0f, y}));
  Frames(1);
  EXPECT_FLOAT_EQ(eng().service<engine::Audio>().masterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(bar->GetComponent<engine::Slider>()->fillImage()->fillAmount(), 0.0f);
}

TEST_F(Sandbox, TheFrameShowsTheFloorTheWallsAndTheWandererWhereTheyAre) {
  engine::TileLayer* floor = Object("Floor")->GetComponent<engine::TileLayer>();
  const auto frame = engine::CaptureFrame();
  ASSERT_TRUE(frame.has_value());
  // Cells out of the torch's reach show their tile as painted, under the room's ambient light.
  for (const auto& [layer, cell] :
       {std::pair{floor, glm::ivec2(5, -4)}, std::pair{floor, glm::ivec2(-2, -4)}, std::pair{walls, glm::ivec2(7, -3)},
        std::pair{walls, glm::ivec2(4, 0)}, std::pair{walls, glm::ivec2(2, -6)}}) {
    const engine::Tile* tile = layer->GetTile(cell);
    ASSERT_NE(tile, nullptr) << cell.x << "," << cell.y;
    const glm::vec2 corner = glm::vec2(layer->CellToWorld(cell));
    // The middle half of the cell, a quarter in from each side, is the same part PaintedMean
    // averages, so the two can be compared channel by channel.
    const glm::vec3 shown = ScreenMean(*frame, corner + 0.25f, corner + 0.75f);
    const glm::vec3 painted = PaintedMean(*tile);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(shown[c], painted[c], 8.0f) << tile->name << " at " << cell.x << "," << cell.y;
  }

  // The wanderer's red cloak is where its sprite is, and gone from there once it walked away.
  const engine::Bounds body = wanderer->GetComponent<engine::SpriteRenderer>()->bounds();
  const glm::vec2 cloak = body.center + glm::vec2(0.0f, -0.1f);
  // Red minus the stronger of the other two: a grey gives 0, (120, 60, 50) gives 60. The square is
  // fixed in the world at the wanderer's first position, so the later frame is measured at the
  // same place.
  auto reddish = [&](const engine::Bitmap& f) {
    const glm::vec3 c = ScreenMean(f, cloak - 0.12f, cloak + 0.12f);
    return c.r - std::max(c.g, c.b);
  };
  EXPECT_GT(reddish(*frame), 15.0f);
  engine::Input::Inject(InputScript::MakeKey(SDLK_s, true));
  Frames(40);
  const auto later = engine::CaptureFrame();
  ASSERT_TRUE(later.has_value());
  EXPECT_LT(reddish(*later), 5.0f);
}

}  // namespace
