#include "dungeon/wall_generator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "dungeon/direction2d.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/base/log.h"

namespace {

// The wall mask of every 3 x 3 neighbourhood for a list of directions within one cell. A neighbourhood has bit
// (dy + 1) * 3 + (dx + 1) set where the cell at (dx, dy) from the middle is floor; its mask has one bit per
// direction, the first direction the most significant.
template <std::size_t N>
class NeighbourMasks {
 public:
  explicit NeighbourMasks(const std::array<glm::ivec2, N>& directions) : directions_(directions) {
    for (int around = 0; around < 512; ++around) {
      int mask = 0;
      for (glm::ivec2 d : directions) mask = (mask << 1) | ((around >> ((d.y + 1) * 3 + (d.x + 1))) & 1);
      masks_[static_cast<std::size_t>(around)] = static_cast<std::uint8_t>(mask);
    }
  }
  int operator[](int around) const { return masks_[static_cast<std::size_t>(around)]; }
  const std::array<glm::ivec2, N>& directions() const { return directions_; }

 private:
  const std::array<glm::ivec2, N>& directions_;
  std::array<std::uint8_t, 512> masks_{};
};

// The floor as a plain bit grid over its box and a margin, so that every neighbour a wall question reads is a
// shift and a mask. Wall finding and the masks ask tens of thousands of such questions per floor.
class FloorGrid {
 public:
  /// Walls lie one cell off the floor and their masks read one cell further: a margin of two serves both.
  static constexpr int kWallReach = 2;
  /// Direction lists reaching further than this are answered by the set itself (see FindWallsInDirections).
  static constexpr int kMaxReach = 16;

  /// `reach`: how far from the floor the cells asked about may lie (at most kMaxReach).
  explicit FloorGrid(const CellSet& floor, int reach = kWallReach) : margin_(reach) {
    if (floor.empty()) return;
    box_ = CellBounds::Of(floor);
    lo_ = box_.lo - margin_;
    width_ = static_cast<std::int64_t>(box_.hi.x) - lo_.x + 1 + margin_;
    height_ = static_cast<std::int64_t>(box_.hi.y) - lo_.y + 1 + margin_;
    // One word more than the cells need: a row's three bits are read from a word and the one after it.
    floor_.assign(static_cast<std::size_t>((width_ * height_ + 63) / 64) + 1, 0);
    for (glm::ivec2 c : floor) Set(floor_, Index(c));
  }

  const CellBounds& FloorBox() const { return box_; }

  /// For each list of directions: the cells at floor + direction that are not floor, each once per list, floor
  /// cells in set order and directions in list order. Every direction must lie within the grid's reach.
  template <std::size_t Lists>
  std::array<std::vector<glm::ivec2>, Lists> WallsAlong(const CellSet& floor,
                                                        const std::array<std::span<const glm::ivec2>, Lists>& lists) {
    // Every floor cell is looked at without a branch on whether it borders anything: which cells do is as good
    // as random in floor order, and a guess that misses costs more than the tests. Each cell writes all its
    // candidate walls to its list's scratch buffer and keeps the new ones by advancing past them.
    std::array<std::vector<std::int64_t>, Lists> offsets;
    for (std::size_t l = 0; l < Lists; ++l)
      for (glm::ivec2 d : lists[l]) offsets[l].push_back(Offset(d));
    static thread_local std::array<std::vector<glm::ivec2>, Lists> scratch;
    std::array<std::vector<std::uint64_t>, Lists> seen;
    std::array<glm::ivec2*, Lists> out{};
    std::array<std::size_t, Lists> n{};
    for (std::size_t l = 0; l < Lists; ++l) {
      const std::size_t room = floor.size() * lists[l].size() + 8;
      if (scratch[l].size() < room) scratch[l].resize(room);
      out[l] = scratch[l].data();
      seen[l].assign(floor_.size(), 0);
    }
    // The lists are independent (each has its own marks and output), so each is taken whole for a cell with
    // its count in a register.
    const std::uint64_t* floorBits = floor_.data();
    for (glm::ivec2 cell : floor) {
      const std::int64_t at = Index(cell);
      [&]<std::size_t... L>(std::index_sequence<L...>) {
        (WallsOfCell(floorBits, seen[L].data(), lists[L], offsets[L].data(), cell, at, out[L], n[L]), ...);
      }
      (std::make_index_sequence<Lists>{});
    }
    std::array<std::vector<glm::ivec2>, Lists> walls;
    for (std::size_t l = 0; l < Lists; ++l) walls[l].assign(out[l], out[l] + n[l]);
    return walls;
  }

  // One cell's candidates along one list: each goes to `out[n]`, and `n` moves past the new ones.
  static void WallsOfCell(const std::uint64_t* floorBits, std::uint64_t* marks, std::span<const glm::ivec2> steps,
                          const std::int64_t* offsets, glm::ivec2 cell, std::int64_t at, glm::ivec2* out,
                          std::size_t& n) {
    // The lists wall finding walks have four directions: a count the compiler can unroll.
    if (steps.size() == 4) {
      WallsOfCell<4>(floorBits, marks, steps.data(), offsets, cell, at, out, n);
    } else {
      WallsOfCell<0>(floorBits, marks, steps.data(), offsets, cell, at, out, n, steps.size());
    }
  }
  template <std::size_t Fixed>
  static void WallsOfCell(const std::uint64_t* floorBits, std::uint64_t* marks, const glm::ivec2* steps,
                          const std::int64_t* offsets, glm::ivec2 cell, std::int64_t at, glm::ivec2* out,
                          std::size_t& n, std::size_t count = Fixed) {
    std::size_t k = n;
#pragma GCC unroll 4
    for (std::size_t d = 0; d < (Fixed ? Fixed : count); ++d) {
      const std::int64_t i = at + offsets[d];
      const std::uint64_t isNew = (Test(floorBits, i) ^ 1u) & (Test(marks, i) ^ 1u);
      marks[static_cast<std::size_t>(i >> 6)] |= isNew << (i & 63);
      out[k] = cell + steps[d];
      k += static_cast<std::size_t>(isNew);
    }
    n = k;
  }

  /// Whether the cell is floor; any cell, also outside the grid (which is never floor).
  bool IsFloor(glm::ivec2 c) const {
    const std::int64_t x = std::int64_t(c.x) - lo_.x, y = std::int64_t(c.y) - lo_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return Test(floor_, y * width_ + x) != 0;
  }

  /// One bit per direction of `masks`, set where that neighbour is floor; the first direction is the most
  /// significant bit.
  template <std::size_t N>
  int Mask(glm::ivec2 cell, const NeighbourMasks<N>& masks) const {
    const std::int64_t x = std::int64_t(cell.x) - lo_.x, y = std::int64_t(cell.y) - lo_.y;
    if (x >= 1 && y >= 1 && x + 1 < width_ && y + 1 < height_) {
      // The cell's whole neighbourhood is on the grid (as for every wall the floor itself gives): its three
      // rows of three bits, then the mask they make.
      const std::int64_t at = y * width_ + x;
      return masks[Row(at - width_ - 1) | (Row(at - 1) << 3) | (Row(at + width_ - 1) << 6)];
    }
    int mask = 0;
    for (glm::ivec2 d : masks.directions()) mask = (mask << 1) | static_cast<int>(IsFloor(cell + d));
    return mask;
  }

 private:
  std::int64_t Index(glm::ivec2 c) const { return (std::int64_t(c.y) - lo_.y) * width_ + (std::int64_t(c.x) - lo_.x); }
  std::int64_t Offset(glm::ivec2 d) const { return std::int64_t(d.y) * width_ + d.x; }
  static std::uint64_t Test(const std::vector<std::uint64_t>& bits, std::int64_t i) { return Test(bits.data(), i); }
  static std::uint64_t Test(const std::uint64_t* bits, std::int64_t i) {
    return (bits[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u;
  }
  // The three bits from `i` on, lowest first.
  int Row(std::int64_t i) const {
    const auto word = static_cast<std::size_t>(i >> 6);
    const auto shift = static_cast<unsigned>(i & 63);
    // The second word's part, shifted in two steps so that a shift of 64 never happens.
    const std::uint64_t bits = (floor_[word] >> shift) | ((floor_[word + 1] << 1) << (63 - shift));
    return static_cast<int>(bits & 7u);
  }
  static void Set(std::vector<std::uint64_t>& bits, std::int64_t i) {
    bits[static_cast<std::size_t>(i >> 6)] |= std::uint64_t(1) << (i & 63);
  }

  int margin_;
  CellBounds box_;
  glm::ivec2 lo_{0};
  std::int64_t width_ = 0, height_ = 0;
  std::vector<std::uint64_t> floor_;
};

void PaintBasicWalls(TilemapVisualizer& visualizer, const CellSet& walls, const FloorGrid& grid) {
  const NeighbourMasks masks(Direction2D::cardinalDirectionsList);
  for (glm::ivec2 position : walls) visualizer.PaintSingleBasicWall(position, grid.Mask(position, masks));
}

void PaintCornerWalls(TilemapVisualizer& visualizer, const CellSet& walls, const FloorGrid& grid) {
  const NeighbourMasks masks(Direction2D::eightDirectionsList);
  for (glm::ivec2 position : walls) visualizer.PaintSingleCornerWall(position, grid.Mask(position, masks));
}

int Reach(std::span<const glm::ivec2> directions) {
  int reach = 0;
  for (glm::ivec2 d : directions) reach = std::max({reach, std::abs(d.x), std::abs(d.y)});
  return reach;
}

}  // namespace

void WallGenerator::CreateWalls(const CellSet& floorPositions, TilemapVisualizer& tilemapVisualizer) {
  if (!tilemapVisualizer.wallTilemap)
    engine::log::Error("{0} not found on {1}", "wallTilemap", tilemapVisualizer.name());
  if (!tilemapVisualizer.upWallTilemap)
    engine::log::Error("{0} not found on {1}", "upWallTilemap", tilemapVisualizer.name());
  FloorGrid grid(floorPositions);
  if (!floorPositions.empty()) {
    // Walls lie within one cell of the floor's box.
    const CellBounds& box = grid.FloorBox();
    if (tilemapVisualizer.wallTilemap)
      TilemapVisualizer::ReserveLayer(*tilemapVisualizer.wallTilemap, box.lo - 1, box.hi + 1);
    if (tilemapVisualizer.upWallTilemap)
      TilemapVisualizer::ReserveLayer(*tilemapVisualizer.upWallTilemap, box.lo - 1, box.hi + 1);
    if (RoomDataExtractor* rooms = tilemapVisualizer.roomDataExtractor.get()) {
      rooms->allWallPosition.ReserveBox(box.lo - 1, box.hi + 1);
      rooms->upWallPosition.ReserveBox(box.lo - 1, box.hi + 1);
    }
  }
  // Both lists in one walk over the floor.
  auto [basicWalls, cornerWalls] =
      grid.WallsAlong<2>(floorPositions, {Direction2D::cardinalDirectionsList, Direction2D::diagonalDirectionsList});
  CellSet basicWallPositions, cornerWallPositions;
  basicWallPositions.AssignDistinct(std::move(basicWalls));
  cornerWallPositions.AssignDistinct(std::move(cornerWalls));
  PaintBasicWalls(tilemapVisualizer, basicWallPositions, grid);
  PaintCornerWalls(tilemapVisualizer, cornerWallPositions, grid);
}

CellSet WallGenerator::FindWallsInDirections(const CellSet& floorPositions, std::span<const glm::ivec2> directionList) {
  const int reach = Reach(directionList);
  CellSet wallPositions;
  if (reach > FloorGrid::kMaxReach) {
    // Lists reaching this far would make the grid mostly margin: ask the set itself, the rule as it reads.
    for (glm::ivec2 position : floorPositions)
      for (glm::ivec2 direction : directionList)
        if (!floorPositions.Contains(position + direction)) wallPositions.Add(position + direction);
    return wallPositions;
  }
  FloorGrid grid(floorPositions, std::max(reach, 1));
  wallPositions.AssignDistinct(std::move(grid.WallsAlong<1>(floorPositions, {directionList})[0]));
  return wallPositions;
}

void WallGenerator::CreateBasicWall(TilemapVisualizer& tilemapVisualizer, const CellSet& basicWallPositions,
                                    const CellSet& floorPositions) {
  PaintBasicWalls(tilemapVisualizer, basicWallPositions, FloorGrid(floorPositions));
}

void WallGenerator::CreateCornerWalls(TilemapVisualizer& tilemapVisualizer, const CellSet& cornerWallPositions,
                                      const CellSet& floorPositions) {
  PaintCornerWalls(tilemapVisualizer, cornerWallPositions, FloorGrid(floorPositions));
}
