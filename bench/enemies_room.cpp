// A crowd on a real floor, headless: the "Loop" scene builds, furnishes and lights its floor as in the game (inner
// walls, props, traps, HUD), its own enemies are swapped for a crowd of the floor's own kinds spread over every
// free floor cell, and the player fights through them: walking with the keys, striking and casting, moved to the
// next room every second (the way down closed) so the fight goes round the floor. One frame of 0.02 s runs exactly one
// physics step; the median and the 95th percentile of whole frames are reported. The floor grows with the crowd (800
// enemies on four times the area of 200), so at the same density the cost should grow no faster than the count.
//
// attacking_pct is the share of enemy time spent in an attack (strikes and casts), charging_pct in a charge: the
// enemies within sight of the player fight, the rest patrol as they do in the game.
#include <benchmark/benchmark.h>

#include <SDL_keycode.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/loop_floor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "enemies/entity.h"
#include "enemies/finite_state_machine.h"
#include "enemies/states/attack_state.h"
#include "enemies/states/charge_state.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/object/scene.h"

namespace {

// The goal's crowd; the Loop's own floor holds half of it, and every crowd gets a floor of proportional area.
constexpr int kBaseEnemies = 200;
constexpr int kEnemiesOnLoopFloor = kBaseEnemies / 2;
constexpr int kSettleFrames = 150;  // the floor is built, furnished and populated by then
constexpr int kFrames = 1500;
constexpr int kFramesPerRoom = 50;  // a second in each room

int FloorSide(int enemies) {
  const double grow = std::sqrt(static_cast<double>(enemies) / kEnemiesOnLoopFloor);
  return static_cast<int>(std::lround(LoopFloor::kDungeonSize * grow));
}

// Walks in a square with the keys (half a second each way), strikes twice a second and casts every three
// seconds, for the whole run.
std::shared_ptr<engine::InputScript> FightScript(int frames) {
  static const SDL_Keycode kWalk[] = {SDLK_w, SDLK_d, SDLK_s, SDLK_a};
  auto script = std::make_shared<engine::InputScript>();
  constexpr int kLeg = 25;
  for (int f = 0; f < frames; f += kLeg) script->At(f).Tap(kWalk[(f / kLeg) % 4], kLeg - 1);
  for (int f = 0; f < frames; f += 25) script->At(f).Tap(SDLK_j, 4);
  for (int f = 75; f < frames; f += 150) script->At(f).Tap(SDLK_k, 4);
  return script;
}

// Swaps the floor's own enemies for `count` of its kinds, spread evenly over the free floor cells of every room.
void PlaceCrowd(const DungeonData& data, int count) {
  for (const auto& room : *data.Rooms)
    for (const auto& enemy : room->EnemiesInTheRoom)
      if (enemy) engine::Destroy(enemy.get());
  std::vector<glm::ivec2> free;
  for (const auto& room : *data.Rooms)
    for (glm::ivec2 cell : room->FloorTiles())
      if (!room->PropPositions.Contains(cell) && !data.StartBodyCells.Contains(cell)) free.push_back(cell);
  std::sort(free.begin(), free.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  const auto& kinds = FurnishingConfig::Loop()->enemyTemplates;
  if (free.empty() || kinds.empty()) return;
  for (int i = 0; i < count; ++i) {
    const glm::ivec2 cell = free[static_cast<std::size_t>(i) * free.size() / static_cast<std::size_t>(count)];
    engine::Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()],
                        {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0.0f});
  }
}

struct CrowdCount {
  int enemies = 0, attacking = 0, charging = 0;
};

CrowdCount CountCrowd() {
  CrowdCount c;
  for (engine::GameObject* go : engine::Engine::Get().scene().AllObjects()) {
    auto* entity = go->activeInHierarchy() ? go->GetComponent<Entity>() : nullptr;
    if (!entity || !entity->stateMachine) continue;
    ++c.enemies;
    State* state = entity->stateMachine->currentState;
    if (dynamic_cast<AttackState*>(state)) ++c.attacking;
    if (dynamic_cast<ChargeState*>(state)) ++c.charging;
  }
  return c;
}

void MovePlayerTo(glm::ivec2 cell) {
  engine::GameObject* player = engine::FindWithTag("Player");
  if (!player) return;
  const glm::vec2 at(static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f);
  if (auto* body = player->GetComponent<engine::Rigidbody2D>()) body->SetPosition(at);
  player->transform().SetPosition({at, 0.0f});
}

void EnemiesRoomFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto dataDir = std::filesystem::temp_directory_path() / "vellmora-bench-crowd";
  engine::log::SetConsoleEnabled(false);
  std::filesystem::remove_all(dataDir);
  engine::files::SetDataFolder(dataDir.string());
  engine::files::CreateDataFolder();
  engine::Random::Seed(7);
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(0.02f));
  if (!eng.LoadSceneNow("Loop")) {
    state.SkipWithError("cannot load the Loop scene");
    return;
  }
  auto* generator = engine::FindObjectOfType<RoomFirstDungeonGenerator>();
  if (!generator) {
    state.SkipWithError("the Loop scene has no floor generator");
    return;
  }
  generator->dungeonWidth = generator->dungeonHeight = FloorSide(count);
  eng.RunFrames(kSettleFrames);
  auto* data = engine::FindObjectOfType<DungeonData>();
  if (eng.activeSceneName() != "Loop" || !data || data->Rooms->empty()) {
    state.SkipWithError("the Loop scene built no floor");
    return;
  }
  PlaceCrowd(*data, count);
  std::vector<glm::ivec2> centres;
  // The way down is closed, or a walk past it would end the floor.
  for (engine::GameObject* exit : engine::FindGameObjectsWithTag(tags::kChangeScene)) exit->SetActive(false);
  for (const auto& room : *data->Rooms) centres.push_back(room->RoomCenterPos);
  engine::Input::service().Play(FightScript(kFrames + 60));
  eng.RunFrames(40);  // the crowd is in place and the fight under way

  std::vector<double> ms;
  ms.reserve(kFrames);
  double enemyFrames = 0, attacking = 0, charging = 0;
  int frame = 0;
  for (auto _ : state) {
    if (!centres.empty() && frame % kFramesPerRoom == 0)
      MovePlayerTo(centres[static_cast<std::size_t>(frame / kFramesPerRoom) % centres.size()]);
    const auto t0 = std::chrono::steady_clock::now();
    eng.RunFrame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    const CrowdCount c = CountCrowd();
    enemyFrames += c.enemies;
    attacking += c.attacking;
    charging += c.charging;
    ++frame;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0.0 : ms[ms.size() * 95 / 100];
  state.counters["share_of_16.7ms_pct"] = (ms.empty() ? 0.0 : ms[ms.size() / 2]) / (1000.0 / 60.0) * 100.0;
  state.counters["enemies_left"] = CountCrowd().enemies;
  state.counters["attacking_pct"] = enemyFrames > 0 ? attacking / enemyFrames * 100.0 : 0.0;
  state.counters["charging_pct"] = enemyFrames > 0 ? charging / enemyFrames * 100.0 : 0.0;
  state.counters["tree_quality"] = engine::PhysicsWorld::Get().box2d().GetTreeQuality();
  state.counters["floor_side"] = FloorSide(count);
  // in_loop: a lost fight would leave for the hub and time something else.
  state.counters["in_loop"] = eng.activeSceneName() == "Loop" ? 1 : 0;
  engine::Engine::Reset();
  engine::Random::Unseed();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(EnemiesRoomFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(kBaseEnemies)
    ->Arg(2 * kBaseEnemies)
    ->Arg(4 * kBaseEnemies)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace
