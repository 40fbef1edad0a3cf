#include "dungeon/tilemap_visualizer.h"

#include <array>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>

#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/wall_types_helper.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace {

int ParseMask(const std::string& binary) {
  int mask = 0;
  for (char c : binary) mask = mask * 2 + (c == '1' ? 1 : 0);
  return mask;
}

}  // namespace

void TilemapVisualizer::UseTiles(std::shared_ptr<const DungeonTileSet> tiles) {
  tiles_ = std::move(tiles);
  if (!tiles_) return;
  for (auto& [name, array] : TileArrays()) *array = tiles_->Array(name);
}

namespace {
// The painter's tile arrays by the names tile sets use, in declaration order: the one list of them.
struct NamedArray {
  const char* name;
  TileArray TilemapVisualizer::*array;
};
const NamedArray kTileArrays[] = {
    {"floorTile", &TilemapVisualizer::floorTile},
    {"corridorTile", &TilemapVisualizer::corridorTile},
    {"wallTop", &TilemapVisualizer::wallTop},
    {"wallSideRight", &TilemapVisualizer::wallSideRight},
    {"wallSiderLeft", &TilemapVisualizer::wallSiderLeft},
    {"wallBottom", &TilemapVisualizer::wallBottom},
    {"wallFull", &TilemapVisualizer::wallFull},
    {"wallInnerCornerDownLeft", &TilemapVisualizer::wallInnerCornerDownLeft},
    {"wallInnerCornerDownRight", &TilemapVisualizer::wallInnerCornerDownRight},
    {"wallDiagonalCornerDownRight", &TilemapVisualizer::wallDiagonalCornerDownRight},
    {"wallDiagonalCornerDownLeft", &TilemapVisualizer::wallDiagonalCornerDownLeft},
    {"wallDiagonalCornerUpRight", &TilemapVisualizer::wallDiagonalCornerUpRight},
    {"wallDiagonalCornerUpLeft", &TilemapVisualizer::wallDiagonalCornerUpLeft},
};
}  // namespace

std::vector<std::pair<std::string, TileArray*>> TilemapVisualizer::TileArrays() {
  std::vector<std::pair<std::string, TileArray*>> arrays;
  for (const NamedArray& a : kTileArrays) arrays.emplace_back(a.name, &(this->*a.array));
  return arrays;
}

std::vector<std::string> TilemapVisualizer::TileArrayNames() {
  std::vector<std::string> names;
  for (const NamedArray& a : kTileArrays) names.emplace_back(a.name);
  return names;
}

void TilemapVisualizer::PaintFloorTiles(const CellSet& floorPosition) {
  if (!floorTilemap) engine::log::Error("{0} not found on {1}", "floorTilemap", name());
  painTiles(floorPosition, floorTilemap.get(), floorTile);
}

void TilemapVisualizer::PaintCorridorTilemapTiles(const CellSet& floorPosition) {
  if (!corridorTilemap) engine::log::Error("{0} not found on {1}", "corridorTilemap", name());
  painTiles(floorPosition, corridorTilemap.get(), corridorTile);
}

void TilemapVisualizer::painTiles(const CellSet& positions, engine::TileLayer* tilemap, const TileArray& tile) {
  if (!tilemap || tile.empty() || positions.empty()) return;
  // Size the layer's index for the cells once, instead of letting it grow (with slack) as they arrive.
  const CellBounds box = CellBounds::Of(positions);
  ReserveLayer(*tilemap, box.lo, box.hi);
  // What painting each cell in turn with PaintSingleTile does, in two passes: every cell's variant is drawn
  // first, in cell order (painting draws nothing, so the draws are the same), then the cells are painted. Apart,
  // each pass is a tight loop: the generator's state stays in registers and the layer's writes do not wait on it.
  static thread_local std::vector<int> variants;
  variants.resize(positions.size());
  engine::Random::Ranges(0, static_cast<int>(tile.size()), variants);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const glm::ivec2 position = positions[i];
    tilemap->SetTile(tilemap->WorldToCell(glm::vec3(position.x, position.y, 0.0f)),
                     tile[static_cast<std::size_t>(variants[i])]);
  }
}

void TilemapVisualizer::PaintSingleTile(engine::TileLayer& tilemap, const TileArray& tile, glm::ivec2 position) {
  if (tile.empty()) return;
  const glm::ivec2 target = tilemap.WorldToCell(glm::vec3(position.x, position.y, 0.0f));
  const int index = engine::Random::Range(0, static_cast<int>(tile.size()));
  tilemap.SetTile(target, tile[static_cast<std::size_t>(index)]);
}

void TilemapVisualizer::PaintWallSingleTile(engine::TileLayer& tilemap, const TileArray& tile, glm::ivec2 position) {
  if (tile.empty()) return;
  const glm::ivec2 target = tilemap.WorldToCell(glm::vec3(position.x, position.y, 0.0f));
  const int index = engine::Random::Range(0, static_cast<int>(tile.size()));
  const float plain = engine::Random::value();
  tilemap.SetTile(target, tile[plain < 0.8f ? 0 : static_cast<std::size_t>(index)]);
}

void TilemapVisualizer::PaintSingleBasicWall(glm::ivec2 position, const std::string& binaryType) {
  PaintSingleBasicWall(position, ParseMask(binaryType));
}

namespace {

// Which tile array a wall mask takes: that of the first shape whose mask set holds it (the sets are tested in
// order), looked up in a table made once instead of testing the sets wall by wall.
struct WallShape {
  const WallMaskSet& masks;
  TileArray TilemapVisualizer::*tiles;
};
template <std::size_t N>
class WallShapes {
 public:
  explicit WallShapes(const std::array<WallShape, N>& shapes) : shapes_(shapes) {
    for (int m = 0; m < 256; ++m)
      for (std::size_t i = 0; i < N && first_[static_cast<std::size_t>(m)] == 0; ++i)
        if (shapes[i].masks.Contains(m)) first_[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(i + 1);
  }
  /// The shape's tile array, or nullptr for a mask of no shape.
  TileArray TilemapVisualizer::*TilesFor(int mask) const {
    if (mask < 0 || mask >= 256) return nullptr;
    const std::uint8_t shape = first_[static_cast<std::size_t>(mask)];
    return shape == 0 ? nullptr : shapes_[shape - 1u].tiles;
  }

 private:
  std::array<WallShape, N> shapes_;
  std::array<std::uint8_t, 256> first_{};
};

// Made on first use: the mask sets are set up with the other statics, in no known order.
const WallShapes<5>& BasicShapes() {
  static const WallShapes<5> shapes({{
      {WallTypesHelper::wallTop, &TilemapVisualizer::wallTop},
      {WallTypesHelper::wallSideRight, &TilemapVisualizer::wallSideRight},
      {WallTypesHelper::wallSideLeft, &TilemapVisualizer::wallSiderLeft},
      {WallTypesHelper::wallBottm, &TilemapVisualizer::wallBottom},
      {WallTypesHelper::wallFull, &TilemapVisualizer::wallFull},
  }});
  return shapes;
}
const WallShapes<8>& CornerShapes() {
  static const WallShapes<8> shapes({{
      {WallTypesHelper::wallInnerCornerDownLeft, &TilemapVisualizer::wallInnerCornerDownLeft},
      {WallTypesHelper::wallInnerCornerDownRight, &TilemapVisualizer::wallInnerCornerDownRight},
      {WallTypesHelper::wallDiagonalCornerDownLeft, &TilemapVisualizer::wallDiagonalCornerDownLeft},
      {WallTypesHelper::wallDiagonalCornerDownRight, &TilemapVisualizer::wallDiagonalCornerDownRight},
      {WallTypesHelper::wallDiagonalCornerUpRight, &TilemapVisualizer::wallDiagonalCornerUpRight},
      {WallTypesHelper::wallDiagonalCornerUpLeft, &TilemapVisualizer::wallDiagonalCornerUpLeft},
      {WallTypesHelper::wallFullEightDirections, &TilemapVisualizer::wallFull},
      {WallTypesHelper::wallBottmEightDirections, &TilemapVisualizer::wallBottom},
  }});
  return shapes;
}

}  // namespace

void TilemapVisualizer::PaintSingleBasicWall(glm::ivec2 position, int mask) {
  const auto shape = BasicShapes().TilesFor(mask);
  if (shape == &TilemapVisualizer::wallTop) {
    // Top walls sit on their own layer, and wall-mounted props look for them.
    if (wallTop.empty() || !upWallTilemap) return;
    if (roomDataExtractor) roomDataExtractor->upWallPosition.Add(position);
    PaintWallSingleTile(*upWallTilemap, wallTop, position);
    return;
  }
  const TileArray* tile = shape ? &(this->*shape) : nullptr;
  if (!tile || tile->empty() || !wallTilemap) return;
  PaintWallSingleTile(*wallTilemap, *tile, position);
  if (roomDataExtractor) roomDataExtractor->allWallPosition.Add(position);
}

void TilemapVisualizer::PaintSingleCornerWall(glm::ivec2 position, const std::string& binaryType) {
  PaintSingleCornerWall(position, ParseMask(binaryType));
}

void TilemapVisualizer::PaintSingleCornerWall(glm::ivec2 position, int mask) {
  const auto shape = CornerShapes().TilesFor(mask);
  const TileArray* tile = shape ? &(this->*shape) : nullptr;
  if (!tile || tile->empty() || !wallTilemap) return;
  PaintSingleTile(*wallTilemap, *tile, position);
  if (roomDataExtractor) roomDataExtractor->allWallPosition.Add(position);
}

void TilemapVisualizer::ReserveLayer(engine::TileLayer& tilemap, glm::ivec2 lo, glm::ivec2 hi) {
  tilemap.ReserveCells(tilemap.WorldToCell(glm::vec3(lo.x, lo.y, 0.0f)),
                       tilemap.WorldToCell(glm::vec3(hi.x, hi.y, 0.0f)));
}

void TilemapVisualizer::Clear() {
  if (floorTilemap) floorTilemap->ClearAllTiles();
  if (corridorTilemap) corridorTilemap->ClearAllTiles();
  if (wallTilemap) wallTilemap->ClearAllTiles();
}
