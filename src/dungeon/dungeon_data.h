#pragma once
// DungeonData: the scene's record of the generated floor, its rooms and its corridor cells.
#include <memory>
#include <vector>

#include "dungeon/cell_set.h"
#include "dungeon/room.h"
#include "engine/component.h"

class DungeonData : public engine::Component {
 public:
  using RoomList = std::vector<std::shared_ptr<Room>>;

  /// Rooms in creation order. Reset swaps in a new list: holders of the old one keep the old rooms.
  std::shared_ptr<RoomList> Rooms = std::make_shared<RoomList>();
  /// Corridor cells.
  std::shared_ptr<CellSet> Path = std::make_shared<CellSet>();

  /// Destroys every room's props and then its enemies (room by room), then starts an empty room list and path.
  void Reset();
};
