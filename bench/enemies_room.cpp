// A room with 200 enemies of the six kinds and the player, headless: the cost of one frame that also runs its
// physics step, as a median and as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/api.h"
#include "engine/physics/tile_collider.h"
#include "engine/tilemap.h"

namespace {

constexpr int kEnemies = 200;
constexpr int kHalfWidth = 30, kHalfHeight = 20;  // the room inside its walls, in tiles
const char* const kKinds[] = {"enemy_charger", "enemy_caster", "enemy_warlock",
                              "enemy_guard",   "enemy_healer", "enemy_drainer"};

void BuildRoom() {
  static const engine::Tile wall{"wall", "", 0};
  engine::GameObject* walls = engine::CreateGameObject("Walls");
  auto* tiles = walls->AddComponent<engine::TileLayer>();
  walls->AddComponent<engine::TileLayerCollider>();
  for (int x = -kHalfWidth - 1; x <= kHalfWidth; ++x) {
    tiles->SetTile({x, -kHalfHeight - 1}, &wall);
    tiles->SetTile({x, kHalfHeight}, &wall);
  }
  for (int y = -kHalfHeight - 1; y <= kHalfHeight; ++y) {
    tiles->SetTile({-kHalfWidth - 1, y}, &wall);
    tiles->SetTile({kHalfWidth, y}, &wall);
  }
  engine::Instantiate("Player", {0, 0, 0});
  // A loose grid, so some enemies see the player, some see each other and most patrol.
  for (int i = 0; i < kEnemies; ++i) {
    const float x = -kHalfWidth + 2.0f + static_cast<float>((i * 37) % (2 * kHalfWidth - 4));
    const float y = -kHalfHeight + 2.0f + static_cast<float>((i * 13) % (2 * kHalfHeight - 4));
    engine::Instantiate(kKinds[i % 6], {x, y, 0});
  }
}

void EnemiesRoomFrame(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  engine::Random::Seed(7);
  // One frame of 0.02 s runs exactly one physics step.
  engine::Engine::Get().SetClock(std::make_unique<engine::FixedClock>(0.02f));
  BuildRoom();
  engine::Engine& eng = engine::Engine::Get();
  eng.RunFrames(120);  // past the start-up frames: animators running, first attacks cooled down
  std::vector<double> ms;
  ms.reserve(4096);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    eng.RunFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["share_of_16.7ms_pct"] = median / (1000.0 / 60.0) * 100.0;
  state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
  engine::Engine::Reset();
  engine::Random::Unseed();
}
BENCHMARK(EnemiesRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
