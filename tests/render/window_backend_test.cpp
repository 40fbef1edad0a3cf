// The window backend on SDL's dummy video driver: it opens, reads quit and resize events and passes every
// event on to the event sinks.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/render_service.h"
#include "engine/render/window_backend.h"
#include "engine/render/screen.h"
#include "render/render_fixture.h"
#include "support/engine_fixture.h"

namespace render_test {
namespace {

struct Collector : engine::EventSink {
  std::vector<Uint32> types;
  void HandleEvent(const SDL_Event& e) override { types.push_back(e.type); }
};

class WindowTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::WindowOptions options;
    options.vsync = false;
    if (!engine::InstallWindowRenderer(options)) GTEST_SKIP() << "no video driver for a window here";
    engine::EventSinks::Add(&sink);
  }
  void TearDown() override {
    engine::EventSinks::Remove(&sink);
    EngineTest::TearDown();
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  Collector sink;
};

TEST_F(WindowTest, ClosingTheWindowQuitsTheGame) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  eng().RunFrame();
  EXPECT_TRUE(eng().quitRequested());
  EXPECT_NE(std::find(sink.types.begin(), sink.types.end(), static_cast<Uint32>(SDL_QUIT)), sink.types.end());
}

TEST_F(WindowTest, AResizedWindowIsShownAtTheLargestWholePixelScaleThatFits) {
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  SDL_Window* window =
      SDL_RenderGetWindow(engine::Engine::Get().service<engine::RenderService>().backend()->renderer());
  ASSERT_NE(window, nullptr);
  struct Case {
    int w, h, screenW, screenH;
  };
  for (const Case c : {Case{2560, 1440, 1280, 720}, Case{2400, 1080, 2400, 1080}, Case{1000, 600, 1200, 720}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    SDL_SetWindowSize(window, c.w, c.h);
    eng().RunFrame();
    EXPECT_EQ(engine::Screen::width(), c.screenW);
    EXPECT_EQ(engine::Screen::height(), c.screenH);
  }
  EXPECT_FALSE(eng().quitRequested());
}

TEST(ViewFit, WholePixelScalesWhereTheyFitAndAShrinkBelowTheDesignHeight) {
  struct Case {
    int w, h, logicalW, logicalH, scale;
  };
  const Case cases[] = {
      {1280, 720, 1280, 720, 1},    // the design size, pixel for pixel
      {2560, 1440, 1280, 720, 2},   // a HiDPI window of 1280x720 points
      {3840, 2160, 1280, 720, 3},   // 4K full screen
      {1920, 1080, 1920, 1080, 1},  // 1.5 would make uneven pixels: more of the world instead
      {2400, 1080, 2400, 1080, 1},  // a wide phone
      {2000, 1500, 1000, 750, 2},   // a remainder row is left as a border, never stretched
      {1000, 600, 1200, 720, 0},    // too short for the design: shrunk, shape kept
      {0, 0, 720, 720, 0},          // a minimised window's zero size does no harm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const engine::ViewFit fit = engine::FitView(c.w, c.h, 720);
    EXPECT_EQ(fit.logicalWidth, c.logicalW);
    EXPECT_EQ(fit.logicalHeight, c.logicalH);
    EXPECT_EQ(fit.scale, c.scale);
  }
}

TEST(SoftwareRasterizer, MesaAndSystemFallbacksAreKnownAndGraphicsCardsAreNot) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  for (const Case c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
        Case{"Mesa DRI Intel(R) HD Graphics (Software Rasterizer)", true}, Case{"GDI Generic", true},
        Case{"Apple Software Renderer", true}, Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15)", false},
        Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        Case{"virgl", false}, Case{"", false}}) {
    SCOPED_TRACE(c.glRenderer);
    EXPECT_EQ(engine::IsSoftwareRasterizer(c.glRenderer), c.software);
  }
}

TEST(GraphicsDevice, DrmAndNvidiaNodesCountAndOtherDevicesDoNot) {
  struct Case {
    std::vector<const char*> entries;  // made under the device folder; a trailing '/' makes a folder
    bool device;
  };
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "vellmora-dev";
  for (const Case& c : {Case{{}, false}, Case{{"dri/"}, false}, Case{{"dri/by-path/", "null", "tty0", "fb0"}, false},
                        Case{{"dri/", "dri/card0"}, true}, Case{{"dri/", "dri/renderD128"}, true},
                        Case{{"nvidia0"}, true}, Case{{"nvidiactl"}, true}}) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::string made;
    for (const char* e : c.entries) {
      made += std::string(e) + " ";
      const std::string entry = e;
      if (entry.back() == '/')
        std::filesystem::create_directories(root / entry);
      else
        std::ofstream(root / entry).put('x');
    }
    SCOPED_TRACE(made);
    EXPECT_EQ(engine::HasGraphicsDevice(root.string()), c.device);
  }
  std::filesystem::remove_all(root);
  EXPECT_FALSE(engine::HasGraphicsDevice((root / "missing").string()));
}

TEST_F(WindowTest, KeysReachTheEventSinks) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_j;
  Push(key);
  eng().RunFrame();
  EXPECT_NE(std::find(sink.types.begin(), sink.types.end(), static_cast<Uint32>(SDL_KEYDOWN)), sink.types.end());
}

// A clock that records what it was asked to pace to, and never waits.
struct PaceRecorder final : engine::Clock {
  double* rate;
  explicit PaceRecorder(double* r) : rate(r) {}
  float NextFrameSeconds() override { return 1.0f / 60.0f; }
  void PaceTo(double framesPerSecond) override { *rate = framesPerSecond; }
};

TEST_F(WindowTest, TheWindowAsksTheClockToPaceFramesAndHiddenOnesToTheDisplayRate) {
  // The dummy driver tells no refresh rate (so 60), and its software renderer claims a vsync that never waits:
  // frames are held to the display's rate, shown or hidden.
  double rate = -1.0;
  eng().SetClock(std::make_unique<PaceRecorder>(&rate));
  eng().RunFrame();
  EXPECT_EQ(rate, 60.0);
  auto* backend = eng().service<engine::RenderService>().backend();
  EXPECT_TRUE(backend->Showing());
  SDL_HideWindow(SDL_GetWindowFromID(1));
  rate = -1.0;
  eng().RunFrame();
  EXPECT_FALSE(backend->Showing());
  EXPECT_EQ(rate, 60.0);
}

TEST_F(WindowTest, AScreenshotOfTheWindowIsSavedWithTheNextFrame) {
  auto* cam = engine::CreateGameObject("cam")->AddComponent<engine::Camera>();
  cam->SetBackground(kGreen);
  const auto path = testing_support::ScratchPath("vellmora_window_shot.png").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(engine::SaveScreenshot(path));
  eng().RunFrame();
  auto png = engine::Bitmap::Load(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->At(png->width() / 2, png->height() / 2), kGreen);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace render_test
