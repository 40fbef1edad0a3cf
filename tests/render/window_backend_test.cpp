// The window backend on SDL's dummy video driver: it opens, reads quit and resize events and passes every
// event on to the event sinks.
#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/render/render_service.h"
#include "engine/render/window_backend.h"
#include "engine/screen.h"
#include "render/render_fixture.h"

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

TEST_F(WindowTest, AResizedWindowKeepsItsHeightAndWidensTheScreen) {
  EXPECT_EQ(engine::Screen::width(), 1280);
  EXPECT_EQ(engine::Screen::height(), 720);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 2400;
  e.window.data2 = 1080;
  Push(e);
  eng().RunFrame();
  EXPECT_EQ(engine::Screen::width(), 1600);  // 720 lines at the window's 20:9
  EXPECT_EQ(engine::Screen::height(), 720);
  EXPECT_FALSE(eng().quitRequested());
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
  // The dummy driver tells no refresh rate (so 60), and its software renderer claims vsync: shown, frames are
  // held only above the display's rate; hidden, to it.
  double rate = -1.0;
  eng().SetClock(std::make_unique<PaceRecorder>(&rate));
  eng().RunFrame();
  EXPECT_EQ(rate, 75.0);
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
  const auto path = (std::filesystem::temp_directory_path() / "vellmora_window_shot.png").string();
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
