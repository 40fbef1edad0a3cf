#include "dungeon/agent_placer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/floor_scaling.h"
#include "dungeon/guid_shuffle.h"
#include "dungeon/prop_placement_manager.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/room_graph.h"
#include "engine/object/api.h"

void AgentPlacer::OnCreate() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
  if (!baseStats) baseStats = PlayerStats();
}

void AgentPlacer::ListenTo(PropPlacementManager& props) {
  source_ = props.OnFinished.Subscribe([this] { PlaceAgents(); });
}

void AgentPlacer::ListenTo(RoomDataExtractor& extractor) {
  source_ = extractor.OnFinishedRoomProcessing.Subscribe([this] { PlaceAgents(); });
}

void AgentPlacer::PlaceAgents() {
  if (!dungeonData) return;
  const std::shared_ptr<DungeonData::RoomList> rooms = dungeonData->Rooms;
  const CellSet& path = *dungeonData->Path;
  // The cells the floor's enemies stand on now, the cells under props, under the player's body at the start and
  // the start room's floor (another room's cave can reach into it): a new enemy starts on none of them.
  starts_.Clear();
  keptFree_.Clear();
  keptFree_.UnionWith(dungeonData->StartBodyCells);
  if (!rooms->empty()) keptFree_.UnionWith(rooms->front()->FloorTiles());
  for (const auto& room : *rooms) {
    keptFree_.UnionWith(room->PropPositions);
    for (const auto& enemy : room->EnemiesInTheRoom)
      if (enemy) {
        const glm::vec3 p = enemy->transform().position();
        starts_.Add({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
      }
  }
  for (std::size_t i = 1; i < rooms->size(); ++i) {
    Room& room = *(*rooms)[i];
    const CellSet& floor = room.FloorTiles();
    const auto start = std::find_if(floor.begin(), floor.end(), [&](glm::ivec2 c) { return path.Contains(c); });
    if (start == floor.end()) {
      room.PositionsAccessibleFromPath.clear();
      engine::log::Warning("Room {0} touches no corridor: no enemies are placed in it", i);
      continue;
    }
    const RoomGraph graph(floor);
    room.PositionsAccessibleFromPath = ShuffledByGuid(graph.RunBFS(*start, room.PropPositions).keys().cells());
    if (i < roomEnemiesCount.size()) PlaceEnemies(room, roomEnemiesCount[i]);
  }
}

void AgentPlacer::PlaceEnemies(Room& room, int enemysCount) {
  if (enemyPrefab.empty()) {
    if (enemysCount > 0) engine::log::Warning("AgentPlacer on {0} has no enemy templates to place", name());
    return;
  }
  if (!baseStats) baseStats = PlayerStats();
  if (!baseStats)
    engine::log::Warning("AgentPlacer found no player attributes (tag \"GameData\"): enemies are scaled as on floor 0");
  const float floorValue = FloorReached(baseStats.get());
  const std::vector<glm::ivec2>& reachable = room.PositionsAccessibleFromPath;
  const glm::ivec2 centre = room.RoomCenterPos;
  const bool centreReachable = std::find(reachable.begin(), reachable.end(), centre) != reachable.end();
  const auto freeCell = [&](glm::ivec2 c) { return !starts_.Contains(c) && !keptFree_.Contains(c); };
  for (int t = 0; t < enemysCount; ++t) {
    engine::PrivateRandom rd;
    if (static_cast<std::size_t>(t) >= reachable.size()) break;
    if (!(engine::Random::value() < 0.5f)) continue;
    const std::string& kind = enemyPrefab[static_cast<std::size_t>(rd.Next(0, static_cast<int>(enemyPrefab.size())))];
    // Enemies start on the middle of the room's centre cell. When props cut the centre off from the corridors
    // (or stand on it), the enemy takes a reachable cell instead, so it never starts stuck inside a crate; and
    // when an enemy already stands there (placed by an earlier firing, or by a room sharing the centre), the
    // next free reachable cell, so that no two start on one point.
    std::optional<glm::ivec2> cell;
    if (centreReachable && freeCell(centre)) cell = centre;
    for (std::size_t k = 0; !cell && k < reachable.size(); ++k) {
      const glm::ivec2 c = reachable[(static_cast<std::size_t>(t) + k) % reachable.size()];
      if (freeCell(c)) cell = c;
    }
    if (!cell) break;  // every reachable cell already holds an enemy
    engine::GameObject* enemy = engine::Instantiate(kind);
    if (!enemy) continue;  // the engine has said which template is missing
    ApplyFloorScaling(*enemy, floorValue);
    if (rd.NextDouble() < static_cast<double>(elites.At(floorValue))) enemy->SendOperation("BecomeElite");
    starts_.Add(*cell);
    enemy->transform().SetPosition({cell->x + 0.5f, cell->y + 0.5f, 0.0f});
    enemy->transform().SetParent(&transform(), true);
    room.EnemiesInTheRoom.emplace_back(enemy);
  }
}
