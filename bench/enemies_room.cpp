// A room with 200 enemies of the six kinds and the player, headless: the cost of one frame that also runs its
// physics step, as a median and as a share of a 16.7 ms frame. The room grows with the count (400 enemies in
// twice the area): at the same density the cost should grow no faster than the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/api.h"
#include "engine/physics/tile_collider.h"
#include "engine/tilemap.h"

namespace {

// The room inside its walls, in tiles, for 200 enemies.
constexpr int kBaseEnemies = 200;
constexpr float kBaseHalfWidth = 30, kBaseHalfHeight = 20;
const char* const kKinds[] = {"enemy_charger", "enemy_caster", "enemy_warlock",
                              "enemy_guard",   "enemy_healer", "enemy_drainer"};

void BuildRoom(int enemies) {
  static const engine::Tile wall{"wall", "", 0};
  const float grow = std::sqrt(static_cast<float>(enemies) / kBaseEnemies);
  const int halfWidth = static_cast<int>(std::lround(kBaseHalfWidth * grow));
  const int halfHeight = static_cast<int>(std::lround(kBaseHalfHeight * grow));
  engine::GameObject* walls = engine::CreateGameObject("Walls");
  auto* tiles = walls->AddComponent<engine::TileLayer>();
  walls->AddComponent<engine::TileLayerCollider>();
  for (int x = -halfWidth - 1; x <= halfWidth; ++x) {
    tiles->SetTile({x, -halfHeight - 1}, &wall);
    tiles->SetTile({x, halfHeight}, &wall);
  }
  for (int y = -halfHeight - 1; y <= halfHeight; ++y) {
    tiles->SetTile({-halfWidth - 1, y}, &wall);
    tiles->SetTile({halfWidth, y}, &wall);
  }
  engine::Instantiate("Player", {0, 0, 0});
  // Spread evenly over the room (a Fibonacci lattice: the same density for any count), so some enemies see the
  // player, some see each other and most patrol.
  for (int i = 0; i < enemies; ++i) {
    const float u = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
    const float v = (static_cast<float>(i) + 0.5f) / static_cast<float>(enemies);
    const float x = -halfWidth + 2.0f + u * static_cast<float>(2 * halfWidth - 4);
    const float y = -halfHeight + 2.0f + v * static_cast<float>(2 * halfHeight - 4);
    engine::Instantiate(kKinds[i % 6], {x, y, 0});
  }
}

void EnemiesRoomFrame(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  engine::Random::Seed(7);
  // One frame of 0.02 s runs exactly one physics step.
  engine::Engine::Get().SetClock(std::make_unique<engine::FixedClock>(0.02f));
  BuildRoom(static_cast<int>(state.range(0)));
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
BENCHMARK(EnemiesRoomFrame)->Arg(kBaseEnemies)->Arg(2 * kBaseEnemies)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace
