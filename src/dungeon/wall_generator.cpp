#include "dungeon/wall_generator.h"

#include <glm/common.hpp>

#include "dungeon/direction2d.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/log.h"

namespace {

// The neighbour mask: one bit per direction, set for floor, the first direction read the most significant.
template <std::size_t N>
int Mask(glm::ivec2 cell, const std::array<glm::ivec2, N>& directions, const CellSet& floor) {
  int mask = 0;
  for (std::size_t i = 0; i < N; ++i) mask = (mask << 1) | (floor.Contains(cell + directions[i]) ? 1 : 0);
  return mask;
}

}  // namespace

void WallGenerator::CreateWalls(const CellSet& floorPositions, TilemapVisualizer& tilemapVisualizer) {
  if (!tilemapVisualizer.wallTilemap) engine::log::Error("{0} not found on {1}", "wallTilemap", tilemapVisualizer.name());
  if (!tilemapVisualizer.upWallTilemap)
    engine::log::Error("{0} not found on {1}", "upWallTilemap", tilemapVisualizer.name());
  const CellSet basicWallPositions = FindWallsInDirections(floorPositions, Direction2D::cardinalDirectionsList);
  const CellSet cornerWallPositions = FindWallsInDirections(floorPositions, Direction2D::diagonalDirectionsList);
  CreateBasicWall(tilemapVisualizer, basicWallPositions, floorPositions);
  CreateCornerWalls(tilemapVisualizer, cornerWallPositions, floorPositions);
}

CellSet WallGenerator::FindWallsInDirections(const CellSet& floorPositions,
                                             std::span<const glm::ivec2> directionList) {
  CellSet wallPositions;
  if (floorPositions.size() > 64) {
    glm::ivec2 lo = floorPositions[0], hi = floorPositions[0];
    for (glm::ivec2 c : floorPositions) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    wallPositions.ReserveBox(lo - 1, hi + 1);
  }
  for (glm::ivec2 position : floorPositions)
    for (glm::ivec2 direction : directionList)
      if (!floorPositions.Contains(position + direction)) wallPositions.Add(position + direction);
  return wallPositions;
}

void WallGenerator::CreateBasicWall(TilemapVisualizer& tilemapVisualizer, const CellSet& basicWallPositions,
                                    const CellSet& floorPositions) {
  for (glm::ivec2 position : basicWallPositions)
    tilemapVisualizer.PaintSingleBasicWall(position, Mask(position, Direction2D::cardinalDirectionsList, floorPositions));
}

void WallGenerator::CreateCornerWalls(TilemapVisualizer& tilemapVisualizer, const CellSet& cornerWallPositions,
                                      const CellSet& floorPositions) {
  for (glm::ivec2 position : cornerWallPositions)
    tilemapVisualizer.PaintSingleCornerWall(position, Mask(position, Direction2D::eightDirectionsList, floorPositions));
}
