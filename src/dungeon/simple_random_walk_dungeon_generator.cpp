/*
 * Grows a floor by uniting several random walks in one cell set, then paints that floor and puts
 * walls around it. Each walk-shaped room is also recorded in the dungeon record, which is looked
 * up or created on demand. The recorded room and the caller share one set, so a later change to it
 * shows in both.
 */
#include "dungeon/simple_random_walk_dungeon_generator.h"

#include <algorithm>

#include "dungeon/dungeon_data.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon/wall_generator.h"
#include "engine/object/api.h"

std::shared_ptr<CellSet> SimpleRandomWalkDungeonGenerator::RunRandomWalk(const SimpleRandomWalkSO& parameters,
                                                                         glm::ivec2 position) {
  auto floorPositions = std::make_shared<CellSet>();
  // Most rooms stay within a walk's length of their start; size the index for that once.
  const int reach = std::min(std::max(parameters.walkLength, 1), 64);
  // The reach is kept within 1 to 64: a walkLength of 10 reserves 10 cells each way from the
  // start, 5000 reserves only 64.
  floorPositions->ReserveBox(position - reach, position + reach);
  glm::ivec2 currentPosition = position;
  for (int i = 0; i < parameters.iterations; ++i) {
    ProceduralGenerationAlgorithms::SimpleRandomWalkInto(*floorPositions, currentPosition, parameters.walkLength);
    // This draw also follows the last walk, so with the flag on the Room below is given a random
    // floor cell as its position. With zero iterations the set stays empty and the Room keeps the
    // start position.
    if (parameters.startRandomlyEachIteration)
      currentPosition = (*floorPositions)[static_cast<std::size_t>(
          engine::Random::Range(0, static_cast<int>(floorPositions->size())))];
  }
  ResolveDungeonData().Rooms->push_back(std::make_shared<Room>(currentPosition, floorPositions));
  return floorPositions;
}

void SimpleRandomWalkDungeonGenerator::RunProceduralGeneration() {
  if (!randomWalkParamters) {
    engine::log::Error("{0} not found on {1}", "SimpleRandomWalkSO", name());
    return;
  }
  const auto floorPositions = RunRandomWalk(*randomWalkParamters, startPosition);
  // Clear has to precede painTiles, because it empties the floor layer being painted.
  tilemapVisualizer->Clear();
  tilemapVisualizer->painTiles(*floorPositions, tilemapVisualizer->floorTilemap.get(), tilemapVisualizer->floorTile);
  WallGenerator::CreateWalls(*floorPositions, *tilemapVisualizer);
}

DungeonData& SimpleRandomWalkDungeonGenerator::ResolveDungeonData() {
  if (!dungeonData) dungeonData = engine::FindObjectOfType<DungeonData>();
  if (!dungeonData) dungeonData = gameObject().AddComponent<DungeonData>();
  return *dungeonData;
}
