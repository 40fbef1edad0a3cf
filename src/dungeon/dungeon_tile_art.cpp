#include "dungeon/dungeon_tile_art.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "dungeon/dungeon_tile_set.h"
#include "dungeon/tile_art_kit.h"
#include "engine/render/sprite.h"

namespace {

using tile_art::FacesOf;
using tile_art::Hash;
using tile_art::kSize;

// Light template shades; the tile colour tints them.
const engine::Rgba kMass(96, 96, 104);      // the wall's body, seen from above
const engine::Rgba kRim(150, 150, 160);     // the wall's top edge where it meets the floor
const engine::Rgba kFace(205, 200, 190);    // the brick face turned to the floor
const engine::Rgba kMortar(150, 140, 130);  // joints between bricks and slabs
const engine::Rgba kStone(230, 226, 218);   // floor slabs

void Bricks(engine::Bitmap& b, int x, int y, int w, int h) {
  b.FillRect(x, y, w, h, kFace);
  for (int row = y; row < y + h; row += 4) {
    b.Line(x, row, x + w - 1, row, kMortar);
    const int shift = ((row - y) / 4) % 2 ? 4 : 0;
    for (int col = x + shift; col < x + w; col += 8) b.Line(col, row, col, std::min(row + 3, y + h - 1), kMortar);
  }
}

engine::Bitmap Floor(int variant) {
  engine::Bitmap b(kSize, kSize, kStone);
  switch (variant % 4) {
    case 0:  // one big slab
      b.StrokeRect(0, 0, kSize, kSize, kMortar);
      break;
    case 1:  // four small slabs
      b.StrokeRect(0, 0, kSize, kSize, kMortar);
      b.Line(8, 0, 8, kSize - 1, kMortar);
      b.Line(0, 8, kSize - 1, 8, kMortar);
      break;
    case 2:  // a cracked slab
      b.StrokeRect(0, 0, kSize, kSize, kMortar);
      b.Line(3, 2, 7, 7, kMortar);
      b.Line(7, 7, 6, 12, kMortar);
      break;
    default:  // pebbles
      b.StrokeRect(0, 0, kSize, kSize, kMortar);
      b.FillCircle(5, 5, 1, kMortar);
      b.FillCircle(11, 9, 1, kMortar);
      b.FillCircle(6, 12, 1, kMortar);
      break;
  }
  b.Speckle(Hash(1, 2, variant), 0.06f);
  return b;
}

engine::Bitmap Corridor(int variant) {
  // Round cobbles set in mortar, every other row shifted: unlike the slabs of the rooms and the bricks of walls.
  engine::Bitmap b(kSize, kSize, kMortar);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const int cx = col * 6 + (row % 2 ? 0 : 3), cy = row * 6 + 2;
      const std::uint32_t h = Hash(col, row, variant);
      b.FillEllipse(cx, cy, 2, 2, kStone.Shade(-0.06f * static_cast<float>(h % 3)));
    }
  b.Speckle(Hash(3, 4, variant), 0.05f);
  return b;
}

engine::Bitmap Wall(const std::string& array, int variant) {
  engine::Bitmap b(kSize, kSize, kMass);
  b.Speckle(Hash(5, 6, variant), 0.05f);
  if (array == "wallFull") {
    // Solid rock between two floors: a hatched block.
    for (int i = -kSize; i < kSize; i += 5) b.Line(i, 0, i + kSize - 1, kSize - 1, kMass.Shade(-0.25f));
    return b;
  }
  const tile_art::Faces f = FacesOf(array);
  if (f.down) {
    // A top wall: its cap above, its brick face below, towards the floor.
    b.FillRect(0, 0, kSize, 6, kMass);
    b.Line(0, 5, kSize - 1, 5, kRim);
    Bricks(b, 0, 6, kSize, kSize - 6);
    if (variant % 3 == 1) b.FillRect(5, 10, 3, 2, kMass);  // a missing brick
    if (variant % 3 == 2) b.Line(10, 7, 12, 14, kMass);    // a crack
  }
  if (f.up) b.FillRect(0, 0, kSize, 3, kRim);
  if (f.left) b.FillRect(0, 0, 3, kSize, kRim);
  if (f.right) b.FillRect(kSize - 3, 0, 3, kSize, kRim);
  const int c = 4;
  if (f.cornerUpLeft) b.FillRect(0, 0, c, c, kRim);
  if (f.cornerUpRight) b.FillRect(kSize - c, 0, c, c, kRim);
  if (f.cornerDownLeft) b.FillRect(0, kSize - c, c, c, kRim);
  if (f.cornerDownRight) b.FillRect(kSize - c, kSize - c, c, c, kRim);
  return b;
}

}  // namespace

bool ParseTileStyle(const std::string& name, TileStyle& out) {
  for (const auto& [text, style] : {std::pair{"crypt", TileStyle::Crypt}, std::pair{"moss", TileStyle::Moss},
                                    std::pair{"basalt", TileStyle::Basalt}, std::pair{"ice", TileStyle::Ice}})
    if (name == text) {
      out = style;
      return true;
    }
  return false;
}

engine::Bitmap DrawDungeonTile(TileStyle style, const std::string& array, int variant) {
  if (style != TileStyle::Crypt) return DrawCaveTile(style, array, variant);
  return DrawDungeonTile(array, variant);
}

engine::Bitmap DrawDungeonTile(const std::string& array, int variant) {
  if (array == "floorTile") return Floor(variant);
  if (array == "corridorTile") return Corridor(variant);
  if (array.rfind("wall", 0) == 0) return Wall(array, variant);
  return engine::Bitmap(kSize, kSize, kMass);
}

void RegisterDungeonTileArt(const DungeonTileSet& tiles, TileStyle style) {
  for (const auto& [array, variants] : tiles.arrays())
    for (const engine::Tile& tile : variants) {
      if (tile.sprite.empty()) continue;
      const std::string name = tile.variant == 0 ? tile.sprite : fmt::format("{}_{}", tile.sprite, tile.variant);
      engine::MakeSprite(name, DrawDungeonTile(style, array, tile.variant));
    }
}
