#include "dungeon/wall_generator.h"

#include <string>

#include "dungeon/direction2d.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/log.h"

namespace {

// The neighbour mask as a text of '1' (floor) and '0', first direction first.
template <std::size_t N>
std::string MaskText(glm::ivec2 cell, const std::array<glm::ivec2, N>& directions, const CellSet& floor) {
  std::string mask(N, '0');
  for (std::size_t i = 0; i < N; ++i)
    if (floor.Contains(cell + directions[i])) mask[i] = '1';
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
  for (glm::ivec2 position : floorPositions)
    for (glm::ivec2 direction : directionList)
      if (!floorPositions.Contains(position + direction)) wallPositions.Add(position + direction);
  return wallPositions;
}

void WallGenerator::CreateBasicWall(TilemapVisualizer& tilemapVisualizer, const CellSet& basicWallPositions,
                                    const CellSet& floorPositions) {
  for (glm::ivec2 position : basicWallPositions)
    tilemapVisualizer.PaintSingleBasicWall(position,
                                           MaskText(position, Direction2D::cardinalDirectionsList, floorPositions));
}

void WallGenerator::CreateCornerWalls(TilemapVisualizer& tilemapVisualizer, const CellSet& cornerWallPositions,
                                      const CellSet& floorPositions) {
  for (glm::ivec2 position : cornerWallPositions)
    tilemapVisualizer.PaintSingleCornerWall(position,
                                            MaskText(position, Direction2D::eightDirectionsList, floorPositions));
}
