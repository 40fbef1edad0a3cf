// A frame drawn only where it changed (or not at all, when nothing did) must show the same pixels as the same
// frame drawn whole. The real hub and dungeon are played headless, and after every frame the screen is compared
// with that frame's drawing replayed whole: standing still while characters and torches animate, walking (the
// camera follows), attacking, and the pause menu opening over the world and closing again.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "support/engine_fixture.h"

namespace {

using Redraw = engine::RenderService::FrameStats::Redraw;

constexpr int kFrames = 330;

std::shared_ptr<engine::InputScript> Play() {
  auto script = std::make_shared<engine::InputScript>();
  script->At(60).KeyDown(SDLK_d);  // walk right, then stand
  script->At(100).KeyUp(SDLK_d);
  script->At(150).Tap(SDLK_j, 4);  // an attack where the player stands
  script->At(200).KeyDown(SDLK_s);
  script->At(215).KeyUp(SDLK_s);
  script->At(250).Tap(SDLK_ESCAPE, 2);  // the pause menu over the still world, and away again
  script->At(290).Tap(SDLK_ESCAPE, 2);
  return script;
}

class RedrawTest : public testing_support::EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(RedrawTest, FramesDrawnWhereTheyChangedMatchTheFrameDrawnWhole) {
  ASSERT_TRUE(engine::InstallOffscreenRenderer(1280, 720));
  ASSERT_TRUE(eng().LoadSceneNow(GetParam()));
  eng().RunFrames(90);  // the floor is built and furnished
  engine::Input::service().Play(Play());
  auto& rs = eng().service<engine::RenderService>();
  int whole = 0, changes = 0, none = 0, differing = 0;
  for (int f = 0; f < kFrames; ++f) {
    eng().RunFrame();
    const Redraw how = rs.lastFrame().redraw;
    (how == Redraw::Whole ? whole : how == Redraw::Changes ? changes : none)++;
    const auto shown = engine::CaptureFrame();
    rs.lastDrawing().Replay(rs.backend()->renderer(), rs.backend()->screenTarget());
    const auto drawnWhole = engine::CaptureFrame();
    ASSERT_TRUE(shown && drawnWhole);
    if (shown->pixels() != drawnWhole->pixels() && ++differing <= 5)
      ADD_FAILURE() << GetParam() << ": frame " << f << " (drawn " << static_cast<int>(how) << ") differs";
  }
  EXPECT_EQ(differing, 0);
  // The run must have gone through every way of drawing a frame, or it proves nothing.
  EXPECT_GT(whole, 10);
  EXPECT_GT(changes, 10);
  EXPECT_GT(none, 10);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RedrawTest, testing::Values("Home", "Loop"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
