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
#include <vector>

#include <SDL_keycode.h>

#include "dungeon/furnish_setup.h"
#include "engine/api.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/joystick.h"
#include "engine/render/render_service.h"
#include "engine/scene.h"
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

void BM_LoopFrame(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  const auto dataDir = std::filesystem::temp_directory_path() / "vellmora-bench-loop";
  std::filesystem::remove_all(dataDir);
  engine::files::SetDataFolder(dataDir.string());
  engine::files::CreateDataFolder();
  engine::Random::Seed(kSeed);
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  if (!engine::InstallOffscreenRenderer(1280, 720) || !eng.LoadSceneNow("Loop")) {
    state.SkipWithError("cannot draw the Loop scene off-screen");
    return;
  }
  eng.RunFrames(kSettleFrames);
  PlaceFight();
  engine::Input::service().Play(FightScript());
  eng.RunFrames(30);  // the fight is under way: everyone has seen everyone
  std::vector<double> ms;
  ms.reserve(kFightFrames);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    eng.RunFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // VELLMORA_BENCH_SHOT=out.png keeps the last frame, to see what was timed.
  if (const char* shot = std::getenv("VELLMORA_BENCH_SHOT")) engine::SaveScreenshot(shot);
  std::sort(ms.begin(), ms.end());
  const auto& drawn = eng.service<engine::RenderService>().lastFrame();
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
  state.counters["tiles"] = drawn.tiles;
  state.counters["sprites"] = drawn.sprites;
  state.counters["lights"] = drawn.lights;
  // 1 while the fight is still on the floor (a lost fight would leave for the hub and time something else).
  state.counters["in_loop"] = eng.activeSceneName() == "Loop" ? 1 : 0;
  engine::Engine::Reset();
  engine::Random::Unseed();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LoopFrame)->Unit(benchmark::kMillisecond)->Iterations(kFightFrames - 40);

}  // namespace
