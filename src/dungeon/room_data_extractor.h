#pragma once
// RoomDataExtractor: sorts each room's floor into near-wall, corner and inner cells, then announces that the
// rooms are ready (at once and again a second later). It also keeps the wall cells the painter reports.
#include "dungeon/cell_set.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

class DungeonData;

class RoomDataExtractor : public engine::Component {
 public:
  /// The scene's dungeon record, looked up when the component is created.
  engine::Ref<DungeonData> dungeonData;
  /// Every painted wall cell except top walls.
  CellSet allWallPosition;
  /// Top wall cells.
  CellSet upWallPosition;
  /// Raised when room analysis is done.
  engine::Event<> OnFinishedRoomProcessing;

  /// Classifies the cells of every room; without a dungeon record it does nothing and raises nothing.
  void ProcessRooms();
  /// Raises OnFinishedRoomProcessing if anyone listens.
  void RunEvent();

  const engine::OperationTable* Operations() const override;

 protected:
  void OnCreate() override;
};
