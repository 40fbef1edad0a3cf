#pragma once
// WallGenerator: finds the wall cells around a floor and paints each with the shape its floor neighbours ask for.
#include <span>

#include <glm/vec2.hpp>

#include "dungeon/cell_set.h"

class TilemapVisualizer;

class WallGenerator {
 public:
  /// Basic walls (beside the floor) first, then corner walls (diagonal to it), which win on a shared cell.
  static void CreateWalls(const CellSet& floorPositions, TilemapVisualizer& tilemapVisualizer);
  /// Every non-floor cell at floor + direction, floor cells in set order, directions in list order.
  static CellSet FindWallsInDirections(const CellSet& floorPositions, std::span<const glm::ivec2> directionList);
  static void CreateBasicWall(TilemapVisualizer& tilemapVisualizer, const CellSet& basicWallPositions,
                              const CellSet& floorPositions);
  static void CreateCornerWalls(TilemapVisualizer& tilemapVisualizer, const CellSet& cornerWallPositions,
                                const CellSet& floorPositions);
};
