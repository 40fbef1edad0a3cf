// What a player's machine draws: the "Loop" floor as the game builds it (its own tiles and tints, the dungeon's
// dim ambient with torch, exit and effect lights, props, enemies, the touch controls, the HUD and its map), drawn
// off-screen at 1280x720 by the software renderer, with a fight in view: enemies of the floor's own kinds
// stand around the player, who walks with the on-screen stick and keeps attacking. Whole frames (input, logic,
// physics, drawing) are timed one by one; the median and the 95th percentile are what a phone-class machine
// must keep inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL_keycode.h>

#include "dungeon/furnish_setup.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/ui/joystick.h"
#include "engine/render/render_service.h"
#include "engine/object/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr int kSeed = 3;
constexpr int kSettleFrames = 150;  // the floor is built, furnished twice and populated by then
constexpr int kFightEnemies = 6;
constexpr int kFightFrames = 600;

// The stick's centre on screen, wherever the controls lay it out.
glm::vec2 StickCentre() {
  auto* stick = engine::FindObjectOfType<engine::FixedJoystick>();
  auto* rect = stick ? stick->GetComponent<engine::RectTransform>() : nullptr;
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return {200.0f, 520.0f};
  const glm::vec4 r = canvas->ScreenRectOf(*rect);
  return {r.x + 0.5f * r.z, r.y + 0.5f * r.w};
}

std::shared_ptr<engine::InputScript> FightScript() {
  const glm::vec2 kStick = StickCentre();
  auto script = std::make_shared<engine::InputScript>();
  script->At(0).FingerDown(1, kStick);
  for (int f = 0; f < kFightFrames; ++f) {
    // The thumb circles slowly, so the player walks round the enemies and the handle moves every frame.
    const float a = static_cast<float>(f) * 0.035f;
    script->At(f + 1).FingerMove(1, kStick + 70.0f * glm::vec2(std::cos(a), std::sin(a)));
    if (f % 24 == 0) script->At(f).Tap(SDLK_j, 4);
    if (f % 150 == 75) script->At(f).Tap(SDLK_k, 4);
  }
  return script;
}

void PlaceFight() {
  engine::GameObject* player = engine::FindWithTag("Player");
  const glm::vec3 at = player ? player->transform().position() : glm::vec3(0.0f);
  const auto& kinds = FurnishingConfig::Loop()->enemyTemplates;
  for (int i = 0; i < kFightEnemies && !kinds.empty(); ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kFightEnemies;
    engine::Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()],
                        at + glm::vec3(3.0f * std::cos(a), 2.0f * std::sin(a), 0.0f));
  }
}

// A fresh engine drawing `scene` off-screen at 1280x720, with its save files in a folder of its own.
engine::Engine* OpenScene(benchmark::State& state, const std::string& scene, const std::filesystem::path& dataDir) {
  engine::log::SetConsoleEnabled(false);
  std::filesystem::remove_all(dataDir);
  engine::files::SetDataFolder(dataDir.string());
  engine::files::CreateDataFolder();
  engine::Random::Seed(kSeed);
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  if (!engine::InstallOffscreenRenderer(1280, 720) || !eng.LoadSceneNow(scene)) {
    state.SkipWithError(("cannot draw the " + scene + " scene off-screen").c_str());
    return nullptr;
  }
  return &eng;
}

// Times whole frames one by one and reports their median and 95th percentile, what was drawn, and `stayed`: 1
// while the scene is still `scene` (leaving it would time something else).
void TimeFrames(benchmark::State& state, engine::Engine& eng, const std::string& scene, const char* stayed,
                const std::filesystem::path& dataDir) {
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(state.max_iterations));
  const auto& rs = eng.service<engine::RenderService>();
  int drawnWhole = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    eng.RunFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    drawnWhole += rs.lastFrame().redraw == engine::RenderService::FrameStats::Redraw::Whole ? 1 : 0;
  }
  // VELLMORA_BENCH_SHOT=out.png keeps the last frame, to see what was timed.
  if (const char* shot = std::getenv("VELLMORA_BENCH_SHOT")) engine::SaveScreenshot(shot);
  std::sort(ms.begin(), ms.end());
  const auto& drawn = rs.lastFrame();
  // The share of frames drawn whole (the rest only where they changed): with the player walking, all of them.
  state.counters["drawn_whole"] = ms.empty() ? 0.0 : static_cast<double>(drawnWhole) / static_cast<double>(ms.size());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
  state.counters["tiles"] = drawn.tiles;
  state.counters["sprites"] = drawn.sprites;
  state.counters["lights"] = drawn.lights;
  state.counters[stayed] = eng.activeSceneName() == scene ? 1 : 0;
  engine::Engine::Reset();
  engine::Random::Unseed();
  std::filesystem::remove_all(dataDir);
}

void BM_LoopFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "vellmora-bench-loop";
  engine::Engine* eng = OpenScene(state, "Loop", dataDir);
  if (!eng) return;
  eng->RunFrames(kSettleFrames);
  PlaceFight();
  engine::Input::service().Play(FightScript());
  eng->RunFrames(30);  // the fight is under way: everyone has seen everyone
  // in_loop: a lost fight would leave for the hub.
  TimeFrames(state, *eng, "Loop", "in_loop", dataDir);
}
BENCHMARK(BM_LoopFrame)->Unit(benchmark::kMillisecond)->Iterations(kFightFrames - 40);

// The hub as a player walks round it: the "Home" room under its dark ambient with its torches, lamps and the
// glow of the way down, its props and characters, the touch controls and the HUD. The stick circles near the
// middle, so the camera follows the player and the lights move across the screen.
constexpr int kHomeFrames = 600;

std::shared_ptr<engine::InputScript> StrollScript() {
  const glm::vec2 kStick = StickCentre();
  auto script = std::make_shared<engine::InputScript>();
  script->At(0).FingerDown(1, kStick);
  for (int f = 0; f < kHomeFrames; ++f) {
    const float a = static_cast<float>(f) * 0.05f;
    script->At(f + 1).FingerMove(1, kStick + 60.0f * glm::vec2(std::cos(a), std::sin(a)));
  }
  return script;
}

void BM_HomeFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "vellmora-bench-home";
  engine::Engine* eng = OpenScene(state, "Home", dataDir);
  if (!eng) return;
  eng->RunFrames(60);
  engine::Input::service().Play(StrollScript());
  eng->RunFrames(20);
  // in_home: walking into the way down would time the floor instead.
  TimeFrames(state, *eng, "Home", "in_home", dataDir);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->Iterations(kHomeFrames - 40);

}  // namespace
