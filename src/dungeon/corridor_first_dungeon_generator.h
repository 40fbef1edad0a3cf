#pragma once
// CorridorFirstDungeonGenerator: straight corridors laid end to end, walk-shaped rooms on a share of their
// junctions and on every dead end.
#include <memory>
#include <vector>

#include "dungeon/cell_set.h"
#include "dungeon/simple_random_walk_dungeon_generator.h"

class CorridorFirstDungeonGenerator : public SimpleRandomWalkDungeonGenerator {
 public:
  /// Steps per corridor.
  int corridorLength = 14;
  /// Corridors laid end to end.
  int corridorCount = 5;
  /// Share of corridor junctions that receive a room, 0.1 to 1.
  float roomPercent = 0.8f;
  /// Floor of each junction room, keyed by its junction cell.
  OrderedCellMap<std::shared_ptr<CellSet>> roomsDictionry;

 protected:
  void RunProceduralGeneration() override;

  // The steps of one run, in order.
  void CorridorFirstGenerator();
  void CreatCorridors(CellSet& floorPositions, CellSet& potentialRoomPositions);
  CellSet CreateRooms(const CellSet& potentialRoomPositions);
  std::vector<glm::ivec2> FindAllDeadEnds(const CellSet& floorPositions);
  void creatRoomsAtDeadEnd(const std::vector<glm::ivec2>& deadEnds, CellSet& roomfloor);
  void SaveRoomData(glm::ivec2 roomPosition, std::shared_ptr<CellSet> roomFloor);
  void ClearRoomData();
};

/// How many rooms a share of the junctions makes: the product in single precision, halves to even.
int RoomCountFor(float roomPercent, std::size_t junctions);
