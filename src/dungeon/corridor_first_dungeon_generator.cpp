/*
 * Builds a floor from a chain of corridors, then grows random-walk rooms on a shuffled share of
 * the junctions and on uncovered dead ends. Corridor cells and room cells stay in separate sets
 * until both kinds of room exist, because dead ends can be recognised only on the bare corridors.
 * The merged floor is painted first and then handed to the wall generator.
 */
#include "dungeon/corridor_first_dungeon_generator.h"

#include <algorithm>

#include "dungeon/direction2d.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/wall_generator.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

int RoomCountFor(float roomPercent, std::size_t junctions) {
  // With 6 junctions, 0.8 gives 4.8 and so 5 rooms; with 5 junctions, 0.5 gives 2.5 and so 2.
  return RoundHalfToEven(roomPercent * static_cast<float>(junctions));
}

void CorridorFirstDungeonGenerator::RunProceduralGeneration() {
  // Both room steps dereference these parameters without a check of their own, so a run without
  // them stops here.
  if (!randomWalkParamters) {
    engine::log::Error("{0} not found on {1}", "SimpleRandomWalkSO", name());
    return;
  }
  CorridorFirstGenerator();
}

void CorridorFirstDungeonGenerator::CorridorFirstGenerator() {
  CellSet floorPositions;
  CellSet potentialRoomPositions;
  CreatCorridors(floorPositions, potentialRoomPositions);
  CellSet roomPositions = CreateRooms(potentialRoomPositions);
  // Must come before the union below: room cells around a corridor's end would give it more
  // neighbours and hide it.
  const std::vector<glm::ivec2> deadEnds = FindAllDeadEnds(floorPositions);
  creatRoomsAtDeadEnd(deadEnds, roomPositions);
  floorPositions.UnionWith(roomPositions);
  tilemapVisualizer->PaintFloorTiles(floorPositions);
  WallGenerator::CreateWalls(floorPositions, *tilemapVisualizer);
}

void CorridorFirstDungeonGenerator::CreatCorridors(CellSet& floorPositions, CellSet& potentialRoomPositions) {
  glm::ivec2 currentPosition = startPosition;
  // The start counts as a junction too. A set drops repeats, so a chain that returns to an earlier
  // junction leaves fewer than corridorCount + 1.
  potentialRoomPositions.Add(currentPosition);
  for (int i = 0; i < corridorCount; ++i) {
    const auto corridor = ProceduralGenerationAlgorithms::RandomWalkCorridor(currentPosition, corridorLength);
    // The next corridor starts where this one ended, which keeps the chain connected; the corridor
    // must hold at least one cell.
    currentPosition = corridor.back();
    potentialRoomPositions.Add(currentPosition);
    floorPositions.UnionWith(corridor);
  }
}

CellSet CorridorFirstDungeonGenerator::CreateRooms(const CellSet& potentialRoomPositions) {
  CellSet roomPositions;
  const int roomToCreateCount = RoomCountFor(roomPercent, potentialRoomPositions.size());

  // A uniform shuffle: every junction gets a fresh identifier and they are sorted by it.
  struct Keyed {
    engine::Guid key;
    glm::ivec2 cell;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(potentialRoomPositions.size());
  for (glm::ivec2 cell : potentialRoomPositions) keyed.push_back({engine::Guid::New(), cell});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  // The clamp keeps the loop inside the list: a share of 1.5 over 6 junctions asks for 9 rooms and
  // gets 6.
  const std::size_t take = static_cast<std::size_t>(std::clamp(roomToCreateCount, 0, static_cast<int>(keyed.size())));

  ClearRoomData();
  for (std::size_t i = 0; i < take; ++i) {
    const glm::ivec2 roomPosition = keyed[i].cell;
    auto roomFloor = RunRandomWalk(*randomWalkParamters, roomPosition);
    // The pointer is passed by copy, so the map and the next line share one floor.
    SaveRoomData(roomPosition, roomFloor);
    roomPositions.UnionWith(*roomFloor);
  }
  return roomPositions;
}

std::vector<glm::ivec2> CorridorFirstDungeonGenerator::FindAllDeadEnds(const CellSet& floorPositions) {
  std::vector<glm::ivec2> deadEnds;
  for (glm::ivec2 position : floorPositions) {
    int neighboursCount = 0;
    for (glm::ivec2 direction : Direction2D::cardinalDirectionsList)
      if (floorPositions.Contains(position + direction)) ++neighboursCount;
    // A cell with no neighbours at all is not a dead end here, nor is a bend or crossing, which
    // has two or more.
    if (neighboursCount == 1) deadEnds.push_back(position);
  }
  return deadEnds;
}

void CorridorFirstDungeonGenerator::creatRoomsAtDeadEnd(const std::vector<glm::ivec2>& deadEnds, CellSet& roomfloor) {
  // The test sees rooms added earlier in this loop, so one room can serve two nearby dead ends.
  // These rooms join the floor but are not recorded in roomsDictionry.
  for (glm::ivec2 position : deadEnds)
    if (!roomfloor.Contains(position)) roomfloor.UnionWith(*RunRandomWalk(*randomWalkParamters, position));
}

void CorridorFirstDungeonGenerator::SaveRoomData(glm::ivec2 roomPosition, std::shared_ptr<CellSet> roomFloor) {
  roomsDictionry.Set(roomPosition, std::move(roomFloor));
}

void CorridorFirstDungeonGenerator::ClearRoomData() { roomsDictionry.Clear(); }
