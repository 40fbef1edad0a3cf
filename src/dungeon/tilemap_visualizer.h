#pragma once
// TilemapVisualizer: paints cells onto the dungeon's four tile layers, a random variant per cell, and turns wall
// masks into wall shapes. Top walls go on their own layer; the wall cells are reported to room analysis.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_set.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/tilemap.h"

class RoomDataExtractor;
class DungeonTileSet;

/// The variants of one tile kind; element 0 is the plain one.
using TileArray = std::vector<const engine::Tile*>;

class TilemapVisualizer : public engine::Component {
 public:
  engine::Ref<engine::TileLayer> floorTilemap;
  engine::Ref<engine::TileLayer> corridorTilemap;
  /// Every wall except top walls.
  engine::Ref<engine::TileLayer> wallTilemap;
  engine::Ref<engine::TileLayer> upWallTilemap;

  TileArray floorTile, corridorTile;
  TileArray wallTop, wallSideRight, wallSiderLeft, wallBottom, wallFull;
  TileArray wallInnerCornerDownLeft, wallInnerCornerDownRight, wallDiagonalCornerDownRight, wallDiagonalCornerDownLeft,
      wallDiagonalCornerUpRight, wallDiagonalCornerUpLeft;

  /// Receives the wall cells as they are painted.
  engine::Ref<RoomDataExtractor> roomDataExtractor;

  /// Fills every tile array of the set's names (and keeps the set alive while the arrays point into it).
  void UseTiles(std::shared_ptr<const DungeonTileSet> tiles);
  /// The tile arrays by name ("floorTile", "wallTop", ...), in declaration order.
  std::vector<std::pair<std::string, TileArray*>> TileArrays();
  static std::vector<std::string> TileArrayNames();

  void PaintFloorTiles(const CellSet& floorPosition);
  void PaintCorridorTilemapTiles(const CellSet& floorPosition);
  /// Paints each cell in the given order with a uniformly chosen variant. A missing layer paints nothing.
  void painTiles(const CellSet& positions, engine::TileLayer* tilemap, const TileArray& tile);
  /// One cell, uniform variant. An empty array paints nothing.
  void PaintSingleTile(engine::TileLayer& tilemap, const TileArray& tile, glm::ivec2 position);
  /// One wall cell: variant 0 four times in five, otherwise a uniform one. An empty array paints nothing.
  void PaintWallSingleTile(engine::TileLayer& tilemap, const TileArray& tile, glm::ivec2 position);
  /// A basic wall from its 4-character mask text ("0010": floor below).
  void PaintSingleBasicWall(glm::ivec2 position, const std::string& binaryType);
  void PaintSingleBasicWall(glm::ivec2 position, int mask);
  /// A corner wall from its 8-character mask text; masks of no corner shape paint nothing.
  void PaintSingleCornerWall(glm::ivec2 position, const std::string& binaryType);
  void PaintSingleCornerWall(glm::ivec2 position, int mask);
  /// Clears the floor, corridor and wall layers (the top-wall layer keeps its tiles).
  void Clear();
  /// Tells a layer that the cells [lo, hi] are about to be painted (a hint that spares its index regrowing).
  static void ReserveLayer(engine::TileLayer& tilemap, glm::ivec2 lo, glm::ivec2 hi);

 private:
  std::shared_ptr<const DungeonTileSet> tiles_;
};
