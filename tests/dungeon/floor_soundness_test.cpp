// Every generated floor must be playable: over many seeds of the "Loop" floor's own settings, with its
// furnishing and both room-ready firings, the player starts free, the exit can be reached and touched, no walkable
// cell is sealed off, no cell holds two props and no two enemies start on one point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "core/base_stats.h"
#include "dungeon/agent_placer.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/loop_floor.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "engine/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "furnish_fixture.h"
#include "shell/data_save_manager.h"

namespace {

using Cell = std::pair<int, int>;
Cell Key(glm::ivec2 c) { return {c.x, c.y}; }
glm::ivec2 CellUnder(glm::vec2 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

// What one floor gets wrong; all zero on a sound floor.
struct Faults {
  int startBlocked = 0;   // the player's body overlaps a cell that is not free floor
  int exitUnusable = 0;   // the exit's cell is not free floor reachable from the start
  int sealedCells = 0;    // free floor cells the start cannot reach
  int stackedCells = 0;   // cells under two or more props
  int propOnStartOrExit = 0;
  int enemiesSharingAPoint = 0;
  int enemiesOffFloor = 0;  // enemies starting on a wall, outside the floor or on a solid prop
  int enemies = 0, props = 0;
};

Faults BuildAndInspect(std::uint64_t seed) {
  engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(seed);
  DungeonObjects d = CreateDungeonObjects(DungeonTileSet::Load(DungeonDataPath("tiles.json")));
  LoopFloor::Configure(d);
  LoopFloor::AddWallColliders(d);
  engine::GameObject* player = engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});
  engine::GameObject* exit = engine::CreateGameObject("Exit");
  exit->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  d.generator->player = player;
  d.generator->changeScene = exit;
  furnish_testing::MakeGameData(7.0f);
  const FurnishingObjects f = CreateFurnishingObjects(d, *FurnishingConfig::Loop());
  f.props->SetCornerPropPlacementChance(static_cast<float>(DataSaveManager::FactorForFloor(7.0f)) * 0.01f);

  d.generator->GenerateDungeon();
  // The later firings, in the order their timers run out: the props' repeat, the rooms' repeat (which furnishes
  // again and raises the props' event at once), the props' second repeat.
  f.props->RunEvent();
  d.roomDataExtractor->RunEvent();
  f.props->RunEvent();
  // The exit follows the generator's exit position every frame.
  exit->transform().SetPosition(glm::vec3(d.generator->levelPosition, 0.0f));

  Faults out;
  std::set<Cell> floor;
  for (const engine::TileLayer* layer : {d.floor, d.corridor})
    for (const auto& c : layer->filledCells()) floor.insert(Key(c.cell));
  for (const engine::TileLayer* layer : {d.wall, d.upWall})
    for (const auto& c : layer->filledCells()) floor.erase(Key(c.cell));

  std::map<Cell, int> propsOn;
  std::set<Cell> solid;
  std::map<std::string, std::shared_ptr<const Prop>> kinds;
  for (const auto& p : FurnishingConfig::Loop()->props) kinds[p->name] = p;
  for (const auto& room : *d.dungeonData->Rooms)
    for (const auto& ref : room->PropObjectReferences) {
      const engine::GameObject* o = ref.get();
      if (!o) continue;
      const auto& kind = kinds.at(o->name());
      const glm::vec3 p = o->transform().position();
      const glm::ivec2 lo(static_cast<int>(std::lround(p.x - 0.5f * kind->PropSize.x)),
                          static_cast<int>(std::lround(p.y - 0.5f * kind->PropSize.y)));
      ++out.props;
      for (int x = 0; x < kind->PropSize.x; ++x)
        for (int y = 0; y < kind->PropSize.y; ++y) {
          const Cell c = Key(lo + glm::ivec2(x, y));
          ++propsOn[c];
          if (kind->isCol) solid.insert(c);
        }
    }
  for (const auto& [c, n] : propsOn) out.stackedCells += n > 1;
  std::set<Cell> free = floor;
  for (const Cell& c : solid) free.erase(c);

  const glm::vec2 start(player->transform().position());
  const glm::ivec2 startCell = CellUnder(start);
  // The body's box where it stands; each cell under it must be free floor.
  for (const auto* col : player->GetComponents<engine::Collider2D>()) {
    if (col->isTrigger()) continue;
    const engine::Bounds2D b = col->bounds();
    for (int x = CellUnder(b.min).x; x <= CellUnder(b.max - 1e-4f).x; ++x)
      for (int y = CellUnder(b.min).y; y <= CellUnder(b.max - 1e-4f).y; ++y) out.startBlocked += !free.count({x, y});
  }
  out.startBlocked = out.startBlocked > 0;

  std::set<Cell> reached;
  std::deque<Cell> queue;
  if (free.count(Key(startCell))) {
    reached.insert(Key(startCell));
    queue.push_back(Key(startCell));
  }
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    for (const Cell& n : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second}, Cell{c.first, c.second + 1},
                         Cell{c.first, c.second - 1}})
      if (free.count(n) && reached.insert(n).second) queue.push_back(n);
  }
  out.sealedCells = static_cast<int>(free.size() - reached.size());
  const Cell exitCell = Key(CellUnder(glm::vec2(exit->transform().position())));
  out.exitUnusable = !reached.count(exitCell);
  out.propOnStartOrExit = (propsOn.count(Key(startCell)) > 0) + (propsOn.count(exitCell) > 0);

  std::set<std::pair<float, float>> points;
  for (const auto& room : *d.dungeonData->Rooms)
    for (const auto& ref : room->EnemiesInTheRoom) {
      const engine::GameObject* e = ref.get();
      if (!e) continue;
      ++out.enemies;
      const glm::vec3 p = e->transform().position();
      out.enemiesSharingAPoint += !points.insert({p.x, p.y}).second;
      out.enemiesOffFloor += !free.count(Key(CellUnder(glm::vec2(p))));
    }
  engine::Engine::Reset();
  return out;
}

class FloorSoundness : public testing_support::EngineTest {};

TEST_F(FloorSoundness, EveryLoopFloorIsSoundToPlayOverManySeeds) {
  // VELLMORA_FLOOR_SEEDS=N tries N seeds and prints the totals, for measuring.
  const char* wanted = std::getenv("VELLMORA_FLOOR_SEEDS");
  const int seeds = wanted ? std::atoi(wanted) : 200;
  engine::LogCapture log;
  Faults total;
  int startFloors = 0, exitFloors = 0, sealedFloors = 0, stackedFloors = 0, propStartFloors = 0, shareFloors = 0;
  for (int s = 1; s <= seeds; ++s) {
    const Faults f = BuildAndInspect(static_cast<std::uint64_t>(s));
    startFloors += f.startBlocked;
    exitFloors += f.exitUnusable;
    sealedFloors += f.sealedCells > 0;
    stackedFloors += f.stackedCells > 0;
    propStartFloors += f.propOnStartOrExit > 0;
    shareFloors += f.enemiesSharingAPoint > 0;
    total.sealedCells += f.sealedCells;
    total.stackedCells += f.stackedCells;
    total.enemiesSharingAPoint += f.enemiesSharingAPoint;
    total.enemiesOffFloor += f.enemiesOffFloor;
    total.enemies += f.enemies;
    total.props += f.props;
    EXPECT_EQ(f.startBlocked, 0) << "seed " << s;
    EXPECT_EQ(f.exitUnusable, 0) << "seed " << s;
    EXPECT_EQ(f.sealedCells, 0) << "seed " << s;
    EXPECT_EQ(f.stackedCells, 0) << "seed " << s;
    EXPECT_EQ(f.propOnStartOrExit, 0) << "seed " << s;
    EXPECT_EQ(f.enemiesSharingAPoint, 0) << "seed " << s;
    EXPECT_EQ(f.enemiesOffFloor, 0) << "seed " << s;
  }
  if (wanted)
    std::printf("%d floors: start blocked %d, exit unusable %d, sealed %d floors (%d cells), stacked %d floors "
                "(%d cells), prop on start/exit %d, enemies sharing a point %d floors (%d of %d enemies), "
                "enemies off floor %d, props %d\n",
                seeds, startFloors, exitFloors, sealedFloors, total.sealedCells, stackedFloors, total.stackedCells,
                propStartFloors, shareFloors, total.enemiesSharingAPoint, total.enemies, total.enemiesOffFloor,
                total.props);
}

}  // namespace
