#pragma once
// AgentPlacer: fills every room but the first (the player's start room) with floor-scaled enemies, once the
// rooms are analysed and furnished. Each room learns which of its cells can be reached from the corridors.
#include <string>
#include <vector>

#include "dungeon/cell_set.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/elite_share.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

class BaseStats;
class PropPlacementManager;
class RoomDataExtractor;
class Room;

class AgentPlacer : public engine::Component {
 public:
  /// Enemy templates to choose from.
  std::vector<std::string> enemyPrefab;
  /// Enemy tries for the room of the same index; entry 0 (the start room) is never read.
  std::vector<int> roomEnemiesCount;
  /// The rooms; looked up in the scene on creation when not set.
  engine::Ref<DungeonData> dungeonData;
  /// The player's attribute lists (tag "GameData"); looked up on creation when not set.
  engine::Ref<BaseStats> baseStats;
  /// Which share of the placed enemies become elites on the floor reached (none by default). The draw comes
  /// from each try's own generator, so a seeded floor has the same elites every time.
  EliteShare elites;

  /// For every room after the first: the cells reachable from its first corridor cell around the props,
  /// shuffled, into PositionsAccessibleFromPath; then its enemies. Adds to what earlier runs placed. A room
  /// whose floor touches no corridor has no start for the search and is skipped with a warning.
  void PlaceAgents();
  /// Up to `enemysCount` tries, each placing one scaled enemy with probability one half, never more than the
  /// room has reachable cells. A placed enemy becomes an elite (the operation "BecomeElite") with the chance
  /// `elites` gives for the floor.
  void PlaceEnemies(Room& room, int enemysCount);
  /// Places agents whenever the props are placed (replacing an earlier source).
  void ListenTo(PropPlacementManager& props);
  /// Places agents whenever the rooms are ready, for floors without prop placement.
  void ListenTo(RoomDataExtractor& extractor);

 protected:
  void OnCreate() override;

 private:
  engine::Subscription source_;
  // Over the whole floor, while placing: the cells enemies stand on, and the cells under props and the start
  // room's floor, so that no two enemies start on one point and none inside a prop of a neighbouring room or
  // beside the player.
  CellSet starts_, keptFree_;
};
