// Every generated floor must be playable: over many seeds of the "Loop" floor's own settings at every depth, with
// its furnishing and both room-ready firings, the player starts free, the exit can be reached and touched, no walkable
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
#include "dungeon/depth_bands.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/furnish_setup.h"
#include "dungeon/loop_floor.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "engine/object/api.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "furnish_fixture.h"

namespace {

using Cell = std::pair<int, int>;
Cell Key(glm::ivec2 c) { return {c.x, c.y}; }
glm::ivec2 CellUnder(glm::vec2 p) { return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))}; }

// What one floor gets wrong; all zero on a sound floor.
struct Faults {
  int startOffFloor = 0;      // cells under the player's body that are walls or no floor at all
  int startOnSolidProp = 0;   // cells under the player's body taken by a solid prop
  int exitOffFloor = 0;       // the exit's cell is a wall or no floor
  int exitUnreachable = 0;    // the exit's cell is floor, but the start cannot reach it
  int sealedCells = 0;        // free floor cells the start cannot reach
  int enemiesSealedIn = 0;    // enemies starting on such cells
  int stackedCells = 0;       // cells under two or more props
  int propOnStartOrExit = 0;  // the start's cell and the exit's cell, each when a prop stands on it
  int enemiesSharingAPoint = 0;
  int enemiesOffFloor = 0;        // enemies starting on a wall, outside the floor or on a solid prop
  int enemiesInTheStartRoom = 0;  // enemies starting on the floor of the player's room (any room's enemy)
};

// Each fault's name, for the figures.
const std::pair<const char*, int Faults::*> kFaults[] = {
    {"start off the floor", &Faults::startOffFloor},
    {"start on a solid prop", &Faults::startOnSolidProp},
    {"exit off the floor", &Faults::exitOffFloor},
    {"exit unreachable", &Faults::exitUnreachable},
    {"sealed cells", &Faults::sealedCells},
    {"enemies sealed in", &Faults::enemiesSealedIn},
    {"stacked cells", &Faults::stackedCells},
    {"props on start or exit", &Faults::propOnStartOrExit},
    {"enemies sharing a point", &Faults::enemiesSharingAPoint},
    {"enemies off the floor", &Faults::enemiesOffFloor},
    {"enemies in the start room", &Faults::enemiesInTheStartRoom},
};

Faults BuildAndInspect(std::uint64_t seed) {
  engine::Engine::Reset().SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::Random::Seed(seed);
  DungeonObjects d = CreateDungeonObjects(DungeonTileSet::Load(DungeonDataPath("tiles.json")));
  LoopFloor::Configure(d);
  // The seeds go round the depths, so each band's room walks are tried on a quarter of the floors or so.
  const float floorValue = 7.0f + 10.0f * static_cast<float>(seed % DepthBands::Game()->bands.size());
  LoopFloor::Dress(d, floorValue);
  LoopFloor::AddWallColliders(d);
  engine::GameObject* player = engine::Instantiate("Player", {0.0f, 0.0f, 0.0f});
  engine::GameObject* exit = engine::CreateGameObject("Exit");
  exit->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  d.generator->player = player;
  d.generator->changeScene = exit;
  furnish_testing::MakeGameData(floorValue);
  const FurnishingObjects f = CreateFurnishingObjects(d, *FurnishingConfig::Loop());
  // The box chance of the deepest floors (the highest the save manager sets), so that crates crowd the rooms most.
  f.props->SetCornerPropPlacementChance(0.5f);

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
      for (int y = CellUnder(b.min).y; y <= CellUnder(b.max - 1e-4f).y; ++y) {
        out.startOffFloor += !floor.count({x, y});
        out.startOnSolidProp += solid.count({x, y}) > 0;
      }
  }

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
  out.exitOffFloor = !floor.count(exitCell);
  out.exitUnreachable = floor.count(exitCell) && !reached.count(exitCell);
  out.propOnStartOrExit = (propsOn.count(Key(startCell)) > 0) + (propsOn.count(exitCell) > 0);

  std::set<Cell> startRoom;
  if (!d.dungeonData->Rooms->empty())
    for (glm::ivec2 c : d.dungeonData->Rooms->front()->FloorTiles()) startRoom.insert(Key(c));
  std::set<std::pair<float, float>> points;
  for (const auto& room : *d.dungeonData->Rooms)
    for (const auto& ref : room->EnemiesInTheRoom) {
      const engine::GameObject* e = ref.get();
      if (!e) continue;
      const glm::vec3 p = e->transform().position();
      const Cell c = Key(CellUnder(glm::vec2(p)));
      out.enemiesSharingAPoint += !points.insert({p.x, p.y}).second;
      out.enemiesOffFloor += !free.count(c);
      out.enemiesSealedIn += free.count(c) && !reached.count(c);
      out.enemiesInTheStartRoom += startRoom.count(c) > 0;
    }
  engine::Engine::Reset();
  return out;
}

class FloorSoundness : public testing_support::EngineTest {};

TEST_F(FloorSoundness, EveryLoopFloorIsSoundToPlayOverManySeeds) {
  // VELLMORA_FLOOR_SEEDS=N tries N seeds and prints each fault's count of floors and total, for measuring.
  const char* wanted = std::getenv("VELLMORA_FLOOR_SEEDS");
  const int seeds = wanted ? std::atoi(wanted) : 200;
  engine::LogCapture log;
  Faults floors, total;
  for (int s = 1; s <= seeds; ++s) {
    const Faults f = BuildAndInspect(static_cast<std::uint64_t>(s));
    for (const auto& [name, fault] : kFaults) {
      EXPECT_EQ(f.*fault, 0) << name << ", seed " << s;
      floors.*fault += f.*fault > 0;
      total.*fault += f.*fault;
    }
  }
  if (wanted)
    for (const auto& [name, fault] : kFaults)
      std::printf("%-26s %5d of %d floors, %6d in all\n", name, floors.*fault, seeds, total.*fault);
}

}  // namespace
