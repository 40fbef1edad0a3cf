// Dungeon floor generation: the whole room-first floor (partition, walk rooms, corridors, painting, walls, room
// analysis) and the partitioning step alone, on growing rectangles, next to libtcod's BSP split and room digging.
// The whole floor is built as the "Loop" scene builds it (its minimum room and walk preset, only the rectangle
// grows), and once more with light rooms (10 walks of 10 steps on 10 x 10 partitions).
//
//   bench_dungeon_generation --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <memory>

#include <libtcod.h>

#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/loop_floor.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/object/api.h"

namespace {

// Rectangle side and minimum room side: the default 20 x 20 floor with 4 x 4 rooms, then 10 x 10 rooms.
void Sizes(benchmark::internal::Benchmark* b) {
  // From 64 on the side doubles each time, so the area grows fourfold per step (4,096, 16,384,
  // 65,536, then 262,144 cells) and a cost linear in cells should do the same.
  b->Args({20, 4})->Args({64, 10})->Args({128, 10})->Args({256, 10})->Args({512, 10});
  b->Unit(benchmark::kMicrosecond);
}

// The Loop's own rooms, on the Loop's rectangle and then on growing ones up to 1024 x 1024.
void LoopSizes(benchmark::internal::Benchmark* b) {
  for (int side : {LoopFloor::kDungeonSize, 128, 256, 512, 1024}) b->Args({side, LoopFloor::kMinRoom});
  b->Unit(benchmark::kMicrosecond);
}

void SetCells(benchmark::State& state) {
  state.counters["cells"] = static_cast<double>(state.range(0) * state.range(0));
}

// ---- ours

// Builds floors of state.range(0) squared until the benchmark has its time; `configure` sets the generator's
// rooms before the rectangle and the minimum room are set from the arguments.
template <class Configure>
void BuildFloors(benchmark::State& state, Configure configure) {
  const int side = static_cast<int>(state.range(0)), minRoom = static_cast<int>(state.range(1));
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(1);
  auto tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  DungeonObjects d = CreateDungeonObjects(tiles);
  engine::GameObject* player = engine::CreateGameObject("Player");
  RoomFirstDungeonGenerator& gen = *d.generator;
  gen.player = player;
  configure(d);
  gen.dungeonWidth = gen.dungeonHeight = side;
  gen.minRoomWidth = gen.minRoomHeight = minRoom;
  std::size_t painted = 0;
  for (auto _ : state) {
    gen.GenerateDungeon();
    state.PauseTiming();
    // A new scene starts with empty wall sets and no pending rooms-ready call.
    painted += d.floor->tileCount() + d.corridor->tileCount() + d.wall->tileCount();
    d.roomDataExtractor->CancelInvoke();
    d.roomDataExtractor->allWallPosition.Clear();
    d.roomDataExtractor->upWallPosition.Clear();
    d.upWall->ClearAllTiles();
    state.ResumeTiming();
  }
  SetCells(state);
  state.counters["painted"] = benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
  engine::Engine::Reset();
}

// The floor the "Loop" scene plays, on a growing rectangle.
void BM_RoomFirstFloor(benchmark::State& state) { BuildFloors(state, LoopFloor::Configure); }
BENCHMARK(BM_RoomFirstFloor)->Apply(LoopSizes);

// Light walk rooms: the default walk preset (10 walks of 10 steps).
void BM_RoomFirstFloorLight(benchmark::State& state) {
  BuildFloors(state, [](DungeonObjects& d) { d.generator->randomWalkRooms = true; });
}
BENCHMARK(BM_RoomFirstFloorLight)->Apply(Sizes);

void BM_Partition(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), minRoom = static_cast<int>(state.range(1));
  engine::Random::Seed(1);
  const CellBox space{{0, 0, 0}, {side, side, 0}};
  std::size_t leaves = 0;
  for (auto _ : state) {
    auto rooms = ProceduralGenerationAlgorithms::BinarySpacePartitioning(space, minRoom, minRoom);
    // Only the count outlives the iteration. `rooms` is freed at the end of the body, so the time
    // includes releasing the list as well as building it.
    leaves += rooms.size();
    benchmark::DoNotOptimize(rooms.data());
  }
  SetCells(state);
  state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Partition)->Apply(Sizes);

// ---- libtcod

struct Dig {
  // Borrowed: BM_LibtcodFloor creates the map and deletes it after the last traversal.
  TCOD_Map* map;
  // Cells left solid along each side of a leaf, so rooms in neighbouring leaves never touch.
  int offset;
  std::size_t leaves = 0;
};

// Level-order callback that sees inner nodes too, but digs and counts leaves only. It returns true
// in both cases because false would end the traversal early.
bool DigRoom(TCOD_bsp_t* node, void* data) {
  if (!TCOD_bsp_is_leaf(node)) return true;
  auto& dig = *static_cast<Dig*>(data);
  ++dig.leaves;
  // With offset 1, a leaf at x = 10 that is 10 wide is dug from 11 to 18, 8 cells. A leaf no wider
  // than twice the offset gives an empty range and stays solid, yet is still counted.
  for (int x = node->x + dig.offset; x < node->x + node->w - dig.offset; ++x)
    for (int y = node->y + dig.offset; y < node->y + node->h - dig.offset; ++y)
      TCOD_map_set_properties(dig.map, x, y, true, true);
  return true;
}

void BM_LibtcodFloor(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), minRoom = static_cast<int>(state.range(1));
  TCOD_random_t rng = TCOD_random_new_from_seed(TCOD_RNG_MT, 1);
  TCOD_Map* map = TCOD_map_new(side, side);
  Dig dig{map, 1};
  for (auto _ : state) {
    // The map is reused, so without this the rooms of earlier iterations would stay open. Its cost
    // is part of the measured time.
    TCOD_map_clear(map, false, false);
    TCOD_bsp_t* root = TCOD_bsp_new_with_size(0, 0, side, side);
    // A piece is left whole once it is under twice `minRoom` in both directions, or 32 levels
    // down.
    TCOD_bsp_split_recursive(root, rng, 32, minRoom, minRoom, 1.5f, 1.5f);
    TCOD_bsp_traverse_level_order(root, DigRoom, &dig);
    TCOD_bsp_delete(root);
  }
  SetCells(state);
  state.counters["leaves"] = benchmark::Counter(static_cast<double>(dig.leaves), benchmark::Counter::kAvgIterations);
  TCOD_map_delete(map);
  TCOD_random_delete(rng);
}
BENCHMARK(BM_LibtcodFloor)->Apply(Sizes);

void BM_LibtcodPartition(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), minRoom = static_cast<int>(state.range(1));
  TCOD_random_t rng = TCOD_random_new_from_seed(TCOD_RNG_MT, 1);
  for (auto _ : state) {
    TCOD_bsp_t* root = TCOD_bsp_new_with_size(0, 0, side, side);
    // Same seed and arguments as in BM_LibtcodFloor, so the gap between the two times is the
    // clearing and digging.
    TCOD_bsp_split_recursive(root, rng, 32, minRoom, minRoom, 1.5f, 1.5f);
    benchmark::DoNotOptimize(root);
    TCOD_bsp_delete(root);
  }
  SetCells(state);
  TCOD_random_delete(rng);
}
BENCHMARK(BM_LibtcodPartition)->Apply(Sizes);

}  // namespace
