#pragma once
// What every style of dungeon tile art shares: the tile size, a fixed per-pixel hash (variants look different,
// yet the art never touches the game's random stream) and which sides of a wall cell face the floor.
#include <cstdint>
#include <string>

namespace tile_art {

inline constexpr int kSize = 16;

std::uint32_t Hash(int x, int y, int variant);

/// Which sides of a wall cell face the floor, and which single corners do.
struct Faces {
  bool up = false, down = false, left = false, right = false;
  bool cornerUpLeft = false, cornerUpRight = false, cornerDownLeft = false, cornerDownRight = false;
};
/// The faces of a wall shape, by its tile array's name.
Faces FacesOf(const std::string& array);

}  // namespace tile_art
