#pragma once
// DungeonData: the scene's record of the generated floor, its rooms and its corridor cells.
#include <memory>
#include <optional>
#include <vector>

#include "dungeon/cell_set.h"
#include "dungeon/room.h"
#include "engine/object/component.h"

class DungeonData : public engine::Component {
 public:
  using RoomList = std::vector<std::shared_ptr<Room>>;

  /// Rooms in creation order. Reset swaps in a new list: holders of the old one keep the old rooms.
  std::shared_ptr<RoomList> Rooms = std::make_shared<RoomList>();
  /// Corridor cells.
  std::shared_ptr<CellSet> Path = std::make_shared<CellSet>();

  /// Where the player starts, once the generator has placed it: the cell under its position, and every cell its
  /// body covers. Furnishing keeps these cells free and every walkable cell reachable from the start cell.
  std::optional<glm::ivec2> StartCell;
  CellSet StartBodyCells;
  /// The cell under the exit, once placed; furnishing keeps it free.
  std::optional<glm::ivec2> ExitCell;
  /// Every cell a player can walk on before furnishing: the rooms' floors and the corridors.
  CellSet WalkableCells;

  /// Destroys every room's props and then its enemies (room by room), then starts an empty room list and path
  /// and forgets the start, the exit and the walkable cells.
  void Reset();
};
