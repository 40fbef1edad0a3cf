#pragma once
// Room: one room's floor and everything later steps learn about it or place in it.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_set.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

class Room {
 public:
  /// Keeps `floorTiles` itself (the generator's set is shared, not copied).
  Room(glm::ivec2 roomCenterPos, std::shared_ptr<CellSet> floorTiles)
      : RoomCenterPos(roomCenterPos), FloorTiles_(std::move(floorTiles)) {}

  glm::ivec2 RoomCenterPos;
  /// The room's floor cells.
  const CellSet& FloorTiles() const { return *FloorTiles_; }
  const std::shared_ptr<CellSet>& FloorTilesSet() const { return FloorTiles_; }

  // Floor cells whose neighbour on that side is not floor of this room (corners excluded).
  CellSet NearWallTilesUp;
  CellSet NearWallTilesDown;
  CellSet NearWallTilesLeft;
  CellSet NearWallTilesRight;
  /// Floor cells with at most two floor neighbours, corridor cells excluded.
  CellSet CornerTiles;
  /// Floor cells with all four neighbours in the room.
  CellSet InnerTiles;
  /// Cells taken by props.
  CellSet PropPositions;
  std::vector<engine::Ref<engine::GameObject>> PropObjectReferences;
  /// Cells reachable from the corridors, shuffled.
  std::vector<glm::ivec2> PositionsAccessibleFromPath;
  std::vector<engine::Ref<engine::GameObject>> EnemiesInTheRoom;

 private:
  std::shared_ptr<CellSet> FloorTiles_;
};
