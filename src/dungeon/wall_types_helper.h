#pragma once
// WallTypesHelper: which wall shape a neighbour mask means. Basic masks have 4 bits (up, right, down, left);
// corner masks have 8 bits (clockwise from up). The first neighbour read is the most significant bit; a bit is
// set when that neighbour is floor.
#include <bitset>
#include <initializer_list>

struct WallMaskSet {
  WallMaskSet(std::initializer_list<int> masks) {
    for (int m : masks) bits.set(static_cast<std::size_t>(m));
  }
  bool Contains(int mask) const { return mask >= 0 && mask < 256 && bits.test(static_cast<std::size_t>(mask)); }
  std::size_t count() const { return bits.count(); }
  std::bitset<256> bits;
};

class WallTypesHelper {
 public:
  // Basic (4-bit) shapes; together they hold every mask from 1 to 15 exactly once.
  static const WallMaskSet wallTop;
  static const WallMaskSet wallSideLeft;
  static const WallMaskSet wallSideRight;
  static const WallMaskSet wallBottm;
  static const WallMaskSet wallFull;

  // Corner (8-bit) shapes; disjoint, and a mask in none of them gets no corner tile.
  static const WallMaskSet wallInnerCornerDownLeft;
  static const WallMaskSet wallInnerCornerDownRight;
  static const WallMaskSet wallDiagonalCornerDownLeft;
  static const WallMaskSet wallDiagonalCornerDownRight;
  static const WallMaskSet wallDiagonalCornerUpLeft;
  static const WallMaskSet wallDiagonalCornerUpRight;
  static const WallMaskSet wallFullEightDirections;
  static const WallMaskSet wallBottmEightDirections;
};
