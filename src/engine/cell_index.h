#pragma once
// CellIndex: maps grid cells to small integers (positions in a dense array). Tile layers and the dungeon's cell
// sets index their cells with it, tens of thousands per floor, so it is built for speed:
// - while the cells stay within a moderate box (see kGridCells) it is a flat grid over that box, which grows as
//   cells arrive outside it;
// - cells scattered far apart switch it, for good, to an open-addressing hash table.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

class CellIndex {
 public:
  static constexpr std::int32_t kNone = -1;
  /// A grid may always grow to this many cells (4 MB, a 1000 x 1000 floor); beyond it, to 16 per cell held.
  static constexpr std::int64_t kGridCells = std::int64_t(1) << 20;

  /// The value stored for `cell`, or kNone.
  std::int32_t Find(glm::ivec2 cell) const {
    if (hashed_) return HashFind(cell);
    const std::int64_t i = GridIndex(cell);
    return i < 0 ? kNone : grid_[static_cast<std::size_t>(i)];
  }
  /// Stores `value` for `cell` unless the cell is already there; returns the value now stored.
  std::int32_t Insert(glm::ivec2 cell, std::int32_t value) {
    if (!hashed_) {
      std::int64_t i = GridIndex(cell);
      if (i < 0) {
        if (!GrowGridFor(cell)) return HashInsert(cell, value);
        i = GridIndex(cell);
      }
      std::int32_t& slot = grid_[static_cast<std::size_t>(i)];
      if (slot != kNone) return slot;
      slot = value;
      ++count_;
      return value;
    }
    return HashInsert(cell, value);
  }
  /// Empties the index and keeps its memory (and its grid box).
  void Clear() {
    if (count_ == 0) return;
    if (hashed_) {
      for (Slot& s : slots_) s.value = kNone;
    } else {
      std::fill(grid_.begin(), grid_.end(), kNone);
    }
    count_ = 0;
  }
  /// Prepares the grid for cells in the box [lo, hi], so filling it needs no regrowing (a hint: ignored when
  /// the box is too large for a grid).
  void ReserveBox(glm::ivec2 lo, glm::ivec2 hi) {
    if (hashed_ || hi.x < lo.x || hi.y < lo.y) return;
    if (!grid_.empty()) {
      lo = glm::min(lo, glm::ivec2(origin_));
      hi = glm::max(hi, glm::ivec2(origin_ + glm::i64vec2(size_) - glm::i64vec2(1)));
      if (glm::i64vec2(lo) == origin_ && glm::i64vec2(hi - lo + 1) == glm::i64vec2(size_)) return;
    }
    const glm::i64vec2 size = glm::i64vec2(hi) - glm::i64vec2(lo) + glm::i64vec2(1);
    if (size.x * size.y > std::max<std::int64_t>(kGridCells, 16 * (static_cast<std::int64_t>(count_) + 1))) return;
    Relayout(glm::i64vec2(lo), size);
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    glm::ivec2 cell{0};
    std::int32_t value = kNone;
  };

  // Grid form.
  std::int64_t GridIndex(glm::ivec2 c) const {
    const std::int64_t x = std::int64_t(c.x) - origin_.x, y = std::int64_t(c.y) - origin_.y;
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return -1;
    return y * size_.x + x;
  }
  // Enlarges the box to take `c` (at least doubling a side that grows); false when the box would be too sparse,
  // after which the index is a hash table.
  bool GrowGridFor(glm::ivec2 c) {
    glm::i64vec2 lo = origin_, hi = origin_ + glm::i64vec2(size_) - glm::i64vec2(1);
    glm::i64vec2 tightLo = lo, tightHi = hi;  // just big enough, for when doubling would be too much
    if (grid_.empty()) {
      lo = glm::i64vec2(c) - glm::i64vec2(4);
      hi = glm::i64vec2(c) + glm::i64vec2(3);
      tightLo = lo;
      tightHi = hi;
    } else {
      for (int axis = 0; axis < 2; ++axis) {
        const std::int64_t v = c[axis], side = size_[axis];
        if (v < lo[axis]) {
          tightLo[axis] = v;
          lo[axis] = std::min(v, hi[axis] - 2 * side + 1);
        }
        if (v > hi[axis]) {
          tightHi[axis] = v;
          hi[axis] = std::max(v, lo[axis] + 2 * side - 1);
        }
      }
    }
    const std::int64_t allowed = std::max<std::int64_t>(kGridCells, 16 * (static_cast<std::int64_t>(count_) + 1));
    const auto area = [](glm::i64vec2 a, glm::i64vec2 b) { return (b.x - a.x + 1) * (b.y - a.y + 1); };
    if (area(lo, hi) > allowed) {
      lo = tightLo;
      hi = tightHi;
    }
    if (area(lo, hi) > allowed) {
      SwitchToHash();
      return false;
    }
    Relayout(lo, hi - lo + glm::i64vec2(1));
    return true;
  }
  // Moves the grid to the box at `lo` of `size`, which holds the old box.
  void Relayout(glm::i64vec2 lo, glm::i64vec2 size) {
    std::vector<std::int32_t> grid(static_cast<std::size_t>(size.x * size.y), kNone);
    for (std::int64_t y = 0; y < size_.y; ++y) {
      const std::int32_t* from = grid_.data() + y * size_.x;
      std::copy(from, from + size_.x, grid.data() + (y + origin_.y - lo.y) * size.x + (origin_.x - lo.x));
    }
    grid_ = std::move(grid);
    origin_ = lo;
    size_ = glm::ivec2(size);
  }
  void SwitchToHash() {
    std::vector<std::int32_t> grid = std::move(grid_);
    const glm::i64vec2 origin = origin_;
    const glm::ivec2 size = size_;
    grid_.clear();
    size_ = glm::ivec2(0);
    hashed_ = true;
    count_ = 0;
    for (std::int64_t y = 0; y < size.y; ++y)
      for (std::int64_t x = 0; x < size.x; ++x) {
        const std::int32_t v = grid[static_cast<std::size_t>(y * size.x + x)];
        if (v != kNone) HashInsert(glm::ivec2(static_cast<int>(x + origin.x), static_cast<int>(y + origin.y)), v);
      }
  }

  // Hash form.
  static std::size_t Hash(glm::ivec2 c) {
    std::uint64_t k = (std::uint64_t(std::uint32_t(c.x)) << 32) | std::uint32_t(c.y);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
  }
  std::int32_t HashFind(glm::ivec2 cell) const {
    if (count_ == 0) return kNone;
    for (std::size_t i = Hash(cell) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.value == kNone) return kNone;
      if (s.cell == cell) return s.value;
    }
  }
  std::int32_t HashInsert(glm::ivec2 cell, std::int32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) GrowHash();
    for (std::size_t i = Hash(cell) & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.value == kNone) {
        s = {cell, value};
        ++count_;
        return value;
      }
      if (s.cell == cell) return s.value;
    }
  }
  void GrowHash() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const Slot& s : old)
      if (s.value != kNone) HashInsert(s.cell, s.value);
  }

  bool hashed_ = false;
  std::size_t count_ = 0;
  // Grid form: the box [origin, origin + size) row by row.
  std::vector<std::int32_t> grid_;
  glm::i64vec2 origin_{0};
  glm::ivec2 size_{0};
  // Hash form.
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace engine
