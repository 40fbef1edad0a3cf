// A headless run with a seed must draw the same frames every time it is played: recorded runs are replayed and
// tests compare screenshots on that promise. The hub and the dungeon are each played twice with the same seed and
// input (walking, attacking, the pause menu opened and closed again), and every 15th frame of the two is compared.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/render_service.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kFrames = 420;
constexpr int kEvery = 15;

std::shared_ptr<engine::InputScript> Play() {
  auto script = std::make_shared<engine::InputScript>();
  script->At(30).KeyDown(SDLK_d);
  script->At(90).KeyUp(SDLK_d);
  script->At(100).Tap(SDLK_j, 4);
  script->At(130).KeyDown(SDLK_w);
  script->At(160).KeyUp(SDLK_w);
  script->At(200).Tap(SDLK_ESCAPE, 2);  // the pause menu stays up for a while, then goes
  script->At(330).Tap(SDLK_ESCAPE, 2);
  return script;
}

class RepeatRunTest : public testing_support::EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  // One run from a fresh engine and an empty save folder: every kEvery-th frame's pixels.
  std::vector<std::vector<engine::Rgba>> Run() {
    engine::Engine::Reset();
    eng().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
    engine::Random::Seed(7);
    const auto saves = testing_support::ScratchPath(std::string("repeat-") + GetParam());
    std::filesystem::remove_all(saves);
    std::filesystem::create_directories(saves);
    engine::files::SetDataFolder(saves.string());
    std::vector<std::vector<engine::Rgba>> frames;
    EXPECT_TRUE(engine::InstallOffscreenRenderer(640, 360));
    EXPECT_TRUE(eng().LoadSceneNow(GetParam()));
    engine::Input::service().Play(Play());
    for (int f = 1; f <= kFrames; ++f) {
      eng().RunFrame();
      if (f % kEvery != 0) continue;
      const auto shot = engine::CaptureFrame();
      EXPECT_TRUE(shot.has_value());
      frames.push_back(shot ? shot->pixels() : std::vector<engine::Rgba>{});
    }
    return frames;
  }
};

TEST_P(RepeatRunTest, TwoRunsWithTheSameSeedDrawTheSameFrames) {
  const auto first = Run();
  const auto second = Run();
  ASSERT_EQ(first.size(), second.size());
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (first[i] != second[i] && ++differing <= 5)
      ADD_FAILURE() << GetParam() << ": frame " << (i + 1) * kEvery << " differs between the runs";
  EXPECT_EQ(differing, 0);
  // The frames must differ among themselves (the camera moves, the menu opens), or the runs showed nothing.
  EXPECT_NE(first.front(), first.back());
}

INSTANTIATE_TEST_SUITE_P(Scenes, RepeatRunTest, testing::Values("Home", "Loop"));

}  // namespace
