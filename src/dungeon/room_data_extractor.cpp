#include "dungeon/room_data_extractor.h"

#include "dungeon/dungeon_data.h"
#include "engine/api.h"

void RoomDataExtractor::OnCreate() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
}

void RoomDataExtractor::ProcessRooms() {
  if (!dungeonData) return;
  const CellSet& path = *dungeonData->Path;
  for (const auto& roomPtr : *dungeonData->Rooms) {
    Room& room = *roomPtr;
    const CellSet& floor = room.FloorTiles();
    for (glm::ivec2 cell : floor) {
      int neighbours = 4;
      if (!floor.Contains(cell + glm::ivec2(0, 1))) {
        room.NearWallTilesUp.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(0, -1))) {
        room.NearWallTilesDown.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(1, 0))) {
        room.NearWallTilesRight.Add(cell);
        --neighbours;
      }
      if (!floor.Contains(cell + glm::ivec2(-1, 0))) {
        room.NearWallTilesLeft.Add(cell);
        --neighbours;
      }
      if (neighbours <= 2) {
        room.CornerTiles.Add(cell);
      } else if (neighbours == 4) {
        room.InnerTiles.Add(cell);
      }
    }
    room.NearWallTilesUp.ExceptWith(room.CornerTiles);
    room.NearWallTilesDown.ExceptWith(room.CornerTiles);
    room.NearWallTilesLeft.ExceptWith(room.CornerTiles);
    room.NearWallTilesRight.ExceptWith(room.CornerTiles);
    room.CornerTiles.ExceptWith(path);
  }
  OnFinishedRoomProcessing.Invoke();
  Invoke("RunEvent", 1.0f);
}

void RoomDataExtractor::RunEvent() {
  if (OnFinishedRoomProcessing.hasListeners()) OnFinishedRoomProcessing.Invoke();
}

const engine::OperationTable* RoomDataExtractor::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations()).Add("RunEvent", &RoomDataExtractor::RunEvent);
  return &table;
}
