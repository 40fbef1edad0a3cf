// The deeper looks of the dungeon: a mossy cave, basalt over lava, an ice cave. Each is drawn in its own colours
// (the tile colours only shade the variants), with the same wall shapes as the crypt, so a floor of any depth
// reads the same way: floor, corridor, the wall's cap and its face turned to the floor.
#include <cstdint>

#include "dungeon/dungeon_tile_art.h"
#include "dungeon/tile_art_kit.h"

namespace {

using engine::Bitmap;
using engine::Rgba;
using tile_art::Hash;
using tile_art::kSize;

struct Look {
  Rgba floor, joint, light;    // the floor's surface, its joints or cracks, its highlights
  Rgba accent, glow;           // the style's detail (moss, embers, frost) and its brightest pixels
  Rgba corridor, cobble;       // the corridors' ground and the stones in it
  Rgba mass, rim, face, line;  // the wall seen from above, its edge, the face turned to the floor, its joints
};

const Look& LookOf(TileStyle style) {
  // The ground is kept dark (or, in the ice, bright) enough that every enemy stands out from it.
  static const Look moss{{24, 30, 20}, {16, 20, 12}, {36, 44, 28},   {30, 58, 24},    {150, 230, 190}, {34, 28, 20},
                         {46, 40, 30}, {52, 62, 50}, {104, 150, 80}, {128, 126, 104}, {84, 86, 70}};
  static const Look basalt{{28, 25, 27}, {14, 12, 14}, {42, 38, 40},  {210, 84, 32}, {255, 176, 64}, {32, 28, 27},
                           {44, 40, 38}, {34, 30, 33}, {190, 78, 40}, {92, 86, 90},  {52, 48, 52}};
  static const Look ice{{226, 238, 248}, {180, 206, 228}, {248, 252, 255}, {255, 255, 255},
                        {255, 255, 255}, {204, 218, 236}, {236, 244, 252}, {62, 88, 124},
                        {220, 236, 250}, {140, 182, 214}, {100, 140, 178}};
  switch (style) {
    case TileStyle::Basalt: return basalt;
    case TileStyle::Ice: return ice;
    default: return moss;
  }
}

// A point of the tile picked by the hash: details land in different places on each variant.
int Spot(int a, int b, int variant, int span) {
  return static_cast<int>(Hash(a, b, variant) % static_cast<std::uint32_t>(span));
}

Bitmap MossFloor(const Look& l, int variant) {
  Bitmap b(kSize, kSize, l.floor);
  // Irregular flagstones: a crooked joint across and one down.
  const int y = 5 + Spot(1, 1, variant, 6), x = 4 + Spot(2, 1, variant, 8);
  b.Line(0, y, 6, y + 1, l.joint);
  b.Line(6, y + 1, kSize - 1, y - 1, l.joint);
  b.Line(x, 0, x + 1, y, l.joint);
  b.Line(x - 2, y + 1, x, kSize - 1, l.joint);
  // Moss clumps in the joints, a few bright tips.
  for (int i = 0; i < 2 + variant % 3; ++i) {
    const int cx = Spot(3, i, variant, kSize), cy = Spot(4, i, variant, kSize);
    b.FillEllipse(cx, cy, 2, 1, l.accent);
    b.Set(cx, cy - 1, l.accent.Shade(0.3f));
  }
  if (variant % 4 == 3) {  // a cave mushroom that glows faintly
    b.FillRect(11, 10, 1, 3, l.light);
    b.FillEllipse(11, 9, 2, 1, l.glow);
  }
  b.Speckle(Hash(5, 5, variant), 0.07f);
  return b;
}

Bitmap BasaltFloor(const Look& l, int variant) {
  Bitmap b(kSize, kSize, l.floor);
  // The tops of basalt columns: rows of six-sided cells, every other row shifted by half a cell.
  for (int row = 0; row < 3; ++row)
    for (int col = -1; col < 3; ++col) {
      const int cx = col * 8 + (row % 2 ? 4 : 0) + 4, cy = row * 6 + 2;
      b.Line(cx - 2, cy - 3, cx + 2, cy - 3, l.joint);
      b.Line(cx + 2, cy - 3, cx + 4, cy, l.joint);
      b.Line(cx - 2, cy - 3, cx - 4, cy, l.joint);
      b.Set(cx, cy, l.light);
    }
  if (variant % 4 >= 2) {  // a crack with lava showing through
    const int x0 = 2 + Spot(6, 1, variant, 4), y0 = 3 + Spot(6, 2, variant, 4);
    b.Line(x0, y0, x0 + 5, y0 + 5, l.accent);
    b.Line(x0 + 5, y0 + 5, x0 + 10, y0 + 4, l.accent);
    b.Set(x0 + 3, y0 + 3, l.glow);
    b.Set(x0 + 7, y0 + 5, l.glow);
  }
  b.Speckle(Hash(7, 7, variant), 0.06f);
  return b;
}

Bitmap IceFloor(const Look& l, int variant) {
  Bitmap b(kSize, kSize, l.floor);
  // Sheen across the ice, a crack, a few glints.
  for (int i = -kSize; i < kSize; i += 9) b.Line(i + variant, 0, i + variant + kSize - 1, kSize - 1, l.light);
  const int x0 = Spot(8, 1, variant, 8), y0 = 2 + Spot(8, 2, variant, 6);
  b.Line(x0, y0, x0 + 4, y0 + 3, l.joint);
  b.Line(x0 + 4, y0 + 3, x0 + 3, y0 + 8, l.joint);
  if (variant % 2) b.Line(x0 + 4, y0 + 3, x0 + 8, y0 + 2, l.joint);
  for (int i = 0; i < 3; ++i) b.Set(Spot(9, i, variant, kSize), Spot(10, i, variant, kSize), l.glow);
  b.Speckle(Hash(9, 9, variant), 0.03f);
  return b;
}

Bitmap CaveCorridor(TileStyle style, const Look& l, int variant) {
  Bitmap b(kSize, kSize, l.corridor);
  // Loose stones on packed ground (pebbles, ash, snow), fewer and rounder than the crypt's cobbles.
  for (int i = 0; i < 6; ++i) {
    const int cx = Spot(11, i, variant, kSize), cy = Spot(12, i, variant, kSize);
    b.FillEllipse(cx, cy, 1 + static_cast<int>(Hash(13, i, variant) % 2), 1, l.cobble);
  }
  if (style == TileStyle::Basalt)  // embers in the ash
    for (int i = 0; i < 2; ++i) b.Set(Spot(14, i, variant, kSize), Spot(15, i, variant, kSize), l.glow);
  b.Speckle(Hash(16, 16, variant), style == TileStyle::Ice ? 0.03f : 0.07f);
  return b;
}

// The face of a top wall, from row `top` down: rough rock with hanging moss, basalt columns with a lava vein, or
// ice blocks with a shine.
void Face(Bitmap& b, TileStyle style, const Look& l, int top, int variant) {
  const int h = kSize - top;
  b.FillRect(0, top, kSize, h, l.face);
  switch (style) {
    case TileStyle::Basalt:
      for (int x = 3 + variant % 2; x < kSize; x += 5) b.Line(x, top, x, kSize - 1, l.line);
      if (variant % 2 == 0) {
        b.Line(7, top + 2, 9, top + 6, l.accent);
        b.Line(9, top + 6, 8, kSize - 1, l.accent);
        b.Set(9, top + 5, l.glow);
      }
      break;
    case TileStyle::Ice:
      b.Line(0, top + h / 2, kSize - 1, top + h / 2, l.line);
      b.Line(5 + variant % 3, top, 5 + variant % 3, top + h / 2, l.line);
      b.Line(11, top + h / 2, 11, kSize - 1, l.line);
      b.Line(1, top + 1, 3, top + 3, l.glow);
      b.Line(8, top + h / 2 + 1, 10, top + h / 2 + 3, l.light);
      break;
    default:
      b.Line(0, top + 4, 7, top + 5, l.line);
      b.Line(7, top + 5, kSize - 1, top + 3, l.line);
      b.Line(9, top + 5, 9, kSize - 1, l.line);
      for (int x = 1 + variant % 3; x < kSize; x += 4)  // moss hanging from the cap
        b.Line(x, top, x, top + 1 + static_cast<int>(Hash(x, 17, variant) % 4), l.accent);
      break;
  }
  b.Speckle(Hash(18, 18, variant), 0.05f);
}

Bitmap CaveWall(TileStyle style, const Look& l, const std::string& array, int variant) {
  Bitmap b(kSize, kSize, l.mass);
  b.Speckle(Hash(19, 19, variant), 0.06f);
  if (array == "wallFull") {
    // Solid rock between two floors: the style's veins run through it.
    for (int i = -kSize; i < kSize; i += 6) b.Line(i, kSize - 1, i + kSize - 1, 0, l.mass.Shade(-0.3f));
    b.Line(3, 4, 8, 9, style == TileStyle::Moss ? l.line : l.accent.Shade(-0.2f));
    return b;
  }
  const tile_art::Faces f = tile_art::FacesOf(array);
  if (f.down) {
    b.Line(0, 5, kSize - 1, 5, l.rim);
    Face(b, style, l, 6, variant);
  }
  if (f.up) b.FillRect(0, 0, kSize, 3, l.rim);
  if (f.left) b.FillRect(0, 0, 3, kSize, l.rim);
  if (f.right) b.FillRect(kSize - 3, 0, 3, kSize, l.rim);
  const int c = 4;
  if (f.cornerUpLeft) b.FillRect(0, 0, c, c, l.rim);
  if (f.cornerUpRight) b.FillRect(kSize - c, 0, c, c, l.rim);
  if (f.cornerDownLeft) b.FillRect(0, kSize - c, c, c, l.rim);
  if (f.cornerDownRight) b.FillRect(kSize - c, kSize - c, c, c, l.rim);
  return b;
}

}  // namespace

engine::Bitmap DrawCaveTile(TileStyle style, const std::string& array, int variant) {
  const Look& l = LookOf(style);
  if (array == "floorTile") {
    if (style == TileStyle::Basalt) return BasaltFloor(l, variant);
    if (style == TileStyle::Ice) return IceFloor(l, variant);
    return MossFloor(l, variant);
  }
  if (array == "corridorTile") return CaveCorridor(style, l, variant);
  if (array.rfind("wall", 0) == 0) return CaveWall(style, l, array, variant);
  return Bitmap(kSize, kSize, l.mass);
}
