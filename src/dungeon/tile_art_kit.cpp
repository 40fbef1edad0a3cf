/*
 * Gives tile art repeatable per-pixel noise and the floor-facing sides of each wall shape.
 */
#include "dungeon/tile_art_kit.h"

namespace tile_art {

std::uint32_t Hash(int x, int y, int variant) {
  // The casts to unsigned make negative coordinates and overflow wrap modulo 2^32, so x = -1
  // enters as 4294967295.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(variant) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

Faces FacesOf(const std::string& a) {
  // Starts with every side false, so a name matching no test below, such as "wallFull", reports no
  // face at all.
  Faces f;
  if (a == "wallTop") f.down = true;  // floor below: the face shows
  if (a == "wallBottom") f.up = true;
  if (a == "wallSideRight") f.left = true;  // the wall to the right of a floor
  if (a == "wallSiderLeft") f.right = true;
  if (a == "wallInnerCornerDownLeft") f.up = f.right = true;
  if (a == "wallInnerCornerDownRight") f.up = f.left = true;
  if (a == "wallDiagonalCornerDownRight") f.cornerUpLeft = true;  // floor only up-left
  if (a == "wallDiagonalCornerDownLeft") f.cornerUpRight = true;
  if (a == "wallDiagonalCornerUpRight") f.cornerDownLeft = true;
  if (a == "wallDiagonalCornerUpLeft") f.cornerDownRight = true;
  return f;
}

}  // namespace tile_art
