#include "dungeon/wall_generator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "dungeon/direction2d.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/log.h"

namespace {

// The floor as a plain bit grid over its box and a margin of two cells, so that every neighbour a wall cell
// reads (walls lie one cell off the floor, their neighbours two) is a shift and a mask, with no bounds to check.
// Wall finding and the masks ask tens of thousands of such questions per floor.
class FloorGrid {
 public:
  explicit FloorGrid(const CellSet& floor) {
    if (floor.empty()) return;
    glm::ivec2 lo = floor[0], hi = floor[0];
    for (glm::ivec2 c : floor) {
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    floorLo_ = lo;
    floorHi_ = hi;
    lo_ = lo - kMargin;
    width_ = static_cast<std::int64_t>(hi.x) - lo_.x + 1 + kMargin;
    const std::int64_t height = static_cast<std::int64_t>(hi.y) - lo_.y + 1 + kMargin;
    floor_.assign(static_cast<std::size_t>((width_ * height + 63) / 64), 0);
    seen_.assign(floor_.size(), 0);
    for (glm::ivec2 c : floor) Set(floor_, Index(c));
  }

  /// The floor's box, lowest and highest cell.
  std::pair<glm::ivec2, glm::ivec2> FloorBox() const { return {floorLo_, floorHi_}; }

  /// Cells at floor + direction that are not floor, each once, floor cells in set order and directions in list
  /// order.
  std::vector<glm::ivec2> WallsInDirections(const CellSet& floor, std::span<const glm::ivec2> directions) {
    std::fill(seen_.begin(), seen_.end(), 0);
    // Every floor cell is looked at without a branch on whether it borders anything: which cells do is as good
    // as random in floor order, and a guess that misses costs more than the tests. Each cell writes all its
    // candidate walls to the scratch buffer and keeps the new ones by advancing past them.
    std::int64_t offsets[8] = {};
    glm::ivec2 steps[8] = {};
    const std::size_t count = std::min<std::size_t>(directions.size(), 8);
    for (std::size_t d = 0; d < count; ++d) {
      offsets[d] = Offset(directions[d]);
      steps[d] = directions[d];
    }
    static thread_local std::vector<glm::ivec2> scratch;
    if (scratch.size() < floor.size() * count + 8) scratch.resize(floor.size() * count + 8);
    glm::ivec2* out = scratch.data();
    std::size_t n = 0;
    for (glm::ivec2 cell : floor) {
      const std::int64_t at = Index(cell);
      for (std::size_t d = 0; d < count; ++d) {
        const std::int64_t i = at + offsets[d];
        const std::uint64_t isNew = (Test(floor_, i) ^ 1u) & (Test(seen_, i) ^ 1u);
        seen_[static_cast<std::size_t>(i >> 6)] |= isNew << (i & 63);
        out[n] = cell + steps[d];
        n += static_cast<std::size_t>(isNew);
      }
    }
    std::vector<glm::ivec2> walls(out, out + n);
    return walls;
  }

  /// Both of CreateWalls' lists in one walk over the floor: the walls in the cardinal and in the diagonal
  /// directions, each as WallsInDirections gives them.
  std::pair<std::vector<glm::ivec2>, std::vector<glm::ivec2>> CardinalAndDiagonalWalls(const CellSet& floor) {
    std::fill(seen_.begin(), seen_.end(), 0);
    seenDiagonal_.assign(seen_.size(), 0);
    std::int64_t offsets[8] = {};
    glm::ivec2 steps[8] = {};
    for (std::size_t d = 0; d < 4; ++d) {
      steps[d] = Direction2D::cardinalDirectionsList[d];
      steps[d + 4] = Direction2D::diagonalDirectionsList[d];
    }
    for (std::size_t d = 0; d < 8; ++d) offsets[d] = Offset(steps[d]);
    static thread_local std::vector<glm::ivec2> scratch[2];
    for (auto& s : scratch)
      if (s.size() < floor.size() * 4 + 8) s.resize(floor.size() * 4 + 8);
    glm::ivec2* out[2] = {scratch[0].data(), scratch[1].data()};
    std::vector<std::uint64_t>* seen[2] = {&seen_, &seenDiagonal_};
    std::size_t n[2] = {0, 0};
    for (glm::ivec2 cell : floor) {
      const std::int64_t at = Index(cell);
      for (std::size_t d = 0; d < 8; ++d) {
        const std::size_t list = d >> 2;
        std::vector<std::uint64_t>& marks = *seen[list];
        const std::int64_t i = at + offsets[d];
        const std::uint64_t isNew = (Test(floor_, i) ^ 1u) & (Test(marks, i) ^ 1u);
        marks[static_cast<std::size_t>(i >> 6)] |= isNew << (i & 63);
        out[list][n[list]] = cell + steps[d];
        n[list] += static_cast<std::size_t>(isNew);
      }
    }
    return {std::vector<glm::ivec2>(out[0], out[0] + n[0]), std::vector<glm::ivec2>(out[1], out[1] + n[1])};
  }

  /// One bit per direction, set where that neighbour is floor; the first direction is the most significant bit.
  template <std::size_t N>
  int Mask(glm::ivec2 cell, const std::array<std::int64_t, N>& offsets) const {
    const std::int64_t at = Index(cell);
    int mask = 0;
    for (std::size_t i = 0; i < N; ++i) mask = (mask << 1) | static_cast<int>(Test(floor_, at + offsets[i]));
    return mask;
  }
  template <std::size_t N>
  std::array<std::int64_t, N> Offsets(const std::array<glm::ivec2, N>& directions) const {
    std::array<std::int64_t, N> offsets{};
    for (std::size_t i = 0; i < N; ++i) offsets[i] = Offset(directions[i]);
    return offsets;
  }

 private:
  static constexpr int kMargin = 2;
  std::int64_t Index(glm::ivec2 c) const { return (std::int64_t(c.y) - lo_.y) * width_ + (std::int64_t(c.x) - lo_.x); }
  std::int64_t Offset(glm::ivec2 d) const { return std::int64_t(d.y) * width_ + d.x; }
  static std::uint64_t Test(const std::vector<std::uint64_t>& bits, std::int64_t i) {
    return (bits[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u;
  }
  static void Set(std::vector<std::uint64_t>& bits, std::int64_t i) {
    bits[static_cast<std::size_t>(i >> 6)] |= std::uint64_t(1) << (i & 63);
  }

  glm::ivec2 lo_{0}, floorLo_{0}, floorHi_{0};
  std::int64_t width_ = 0;
  std::vector<std::uint64_t> floor_, seen_, seenDiagonal_;
};

CellSet WallsOf(FloorGrid& grid, const CellSet& floor, std::span<const glm::ivec2> directions) {
  CellSet walls;
  walls.AssignDistinct(grid.WallsInDirections(floor, directions));
  return walls;
}

void PaintBasicWalls(TilemapVisualizer& visualizer, const CellSet& walls, const FloorGrid& grid) {
  const auto offsets = grid.Offsets(Direction2D::cardinalDirectionsList);
  for (glm::ivec2 position : walls) visualizer.PaintSingleBasicWall(position, grid.Mask(position, offsets));
}

void PaintCornerWalls(TilemapVisualizer& visualizer, const CellSet& walls, const FloorGrid& grid) {
  const auto offsets = grid.Offsets(Direction2D::eightDirectionsList);
  for (glm::ivec2 position : walls) visualizer.PaintSingleCornerWall(position, grid.Mask(position, offsets));
}

// Walls handed in from outside may lie anywhere; only those next to the floor's box can see floor.
bool NearFloor(const CellSet& walls, const CellSet& floor) {
  if (floor.empty()) return false;
  glm::ivec2 lo = floor[0], hi = floor[0];
  for (glm::ivec2 c : floor) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  for (glm::ivec2 c : walls)
    if (glm::any(glm::lessThan(c, lo - 1)) || glm::any(glm::greaterThan(c, hi + 1))) return false;
  return true;
}

// The mask read straight from the set, for walls the grid does not cover.
template <std::size_t N>
int SetMask(glm::ivec2 cell, const std::array<glm::ivec2, N>& directions, const CellSet& floor) {
  int mask = 0;
  for (std::size_t i = 0; i < N; ++i) mask = (mask << 1) | (floor.Contains(cell + directions[i]) ? 1 : 0);
  return mask;
}

}  // namespace

void WallGenerator::CreateWalls(const CellSet& floorPositions, TilemapVisualizer& tilemapVisualizer) {
  if (!tilemapVisualizer.wallTilemap) engine::log::Error("{0} not found on {1}", "wallTilemap", tilemapVisualizer.name());
  if (!tilemapVisualizer.upWallTilemap)
    engine::log::Error("{0} not found on {1}", "upWallTilemap", tilemapVisualizer.name());
  FloorGrid grid(floorPositions);
  if (!floorPositions.empty()) {
    // Walls lie within one cell of the floor's box.
    const auto [lo, hi] = grid.FloorBox();
    if (tilemapVisualizer.wallTilemap) TilemapVisualizer::ReserveLayer(*tilemapVisualizer.wallTilemap, lo - 1, hi + 1);
    if (tilemapVisualizer.upWallTilemap)
      TilemapVisualizer::ReserveLayer(*tilemapVisualizer.upWallTilemap, lo - 1, hi + 1);
  }
  auto [basicWalls, cornerWalls] = grid.CardinalAndDiagonalWalls(floorPositions);
  CellSet basicWallPositions, cornerWallPositions;
  basicWallPositions.AssignDistinct(std::move(basicWalls));
  cornerWallPositions.AssignDistinct(std::move(cornerWalls));
  PaintBasicWalls(tilemapVisualizer, basicWallPositions, grid);
  PaintCornerWalls(tilemapVisualizer, cornerWallPositions, grid);
}

CellSet WallGenerator::FindWallsInDirections(const CellSet& floorPositions,
                                             std::span<const glm::ivec2> directionList) {
  for (glm::ivec2 d : directionList)
    if (std::abs(d.x) > 2 || std::abs(d.y) > 2 || directionList.size() > 8) {
      // Farther reaching lists than the grid's margin: ask the set itself.
      CellSet wallPositions;
      for (glm::ivec2 position : floorPositions)
        for (glm::ivec2 direction : directionList)
          if (!floorPositions.Contains(position + direction)) wallPositions.Add(position + direction);
      return wallPositions;
    }
  FloorGrid grid(floorPositions);
  return WallsOf(grid, floorPositions, directionList);
}

void WallGenerator::CreateBasicWall(TilemapVisualizer& tilemapVisualizer, const CellSet& basicWallPositions,
                                    const CellSet& floorPositions) {
  if (NearFloor(basicWallPositions, floorPositions)) {
    PaintBasicWalls(tilemapVisualizer, basicWallPositions, FloorGrid(floorPositions));
    return;
  }
  for (glm::ivec2 position : basicWallPositions)
    tilemapVisualizer.PaintSingleBasicWall(position,
                                           SetMask(position, Direction2D::cardinalDirectionsList, floorPositions));
}

void WallGenerator::CreateCornerWalls(TilemapVisualizer& tilemapVisualizer, const CellSet& cornerWallPositions,
                                      const CellSet& floorPositions) {
  if (NearFloor(cornerWallPositions, floorPositions)) {
    PaintCornerWalls(tilemapVisualizer, cornerWallPositions, FloorGrid(floorPositions));
    return;
  }
  for (glm::ivec2 position : cornerWallPositions)
    tilemapVisualizer.PaintSingleCornerWall(position,
                                            SetMask(position, Direction2D::eightDirectionsList, floorPositions));
}
