#pragma once
// CellBits: membership of grid cells, one bit per cell over a box that grows as cells arrive outside it. A
// floor's worth of cells fits in a few kilobytes, so the neighbour tests of wall finding and room analysis stay
// in the fastest cache. Cells scattered far apart switch it, for good, to a hash table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/base/cell_index.h"

/// An engine::CellIndex kept on the heap, made on first use. Most cell sets never need one (the hash table of
/// scattered cells, the position index few sets are asked for), and a floor holds thousands of sets: each is a
/// pointer wide until it does. Copies copy the index.
class HeapCellIndex {
 public:
  HeapCellIndex() = default;
  HeapCellIndex(const HeapCellIndex& other) : index_(Copy(other)) {}
  HeapCellIndex& operator=(const HeapCellIndex& other) {
    if (this != &other) index_ = Copy(other);
    return *this;
  }
  HeapCellIndex(HeapCellIndex&&) noexcept = default;
  HeapCellIndex& operator=(HeapCellIndex&&) noexcept = default;

  /// The index, made empty if there is none yet.
  engine::CellIndex& get() {
    if (!index_) index_ = std::make_unique<engine::CellIndex>();
    return *index_;
  }
  /// The index, or nullptr while none was made.
  engine::CellIndex* find() { return index_.get(); }
  const engine::CellIndex* find() const { return index_.get(); }
  void reset() { index_.reset(); }

 private:
  static std::unique_ptr<engine::CellIndex> Copy(const HeapCellIndex& other) {
    return other.index_ ? std::make_unique<engine::CellIndex>(*other.index_) : nullptr;
  }
  std::unique_ptr<engine::CellIndex> index_;
};

class CellBits {
 public:
  /// A box may always grow to this many cells (512 KB of bits); beyond it, to 64 cells per cell held.
  static constexpr std::int64_t kBoxCells = std::int64_t(1) << 22;

  bool Test(glm::ivec2 c) const {
    if (hashed_) {
      const engine::CellIndex* hash = hash_.find();
      return hash && hash->Find(c) != engine::CellIndex::kNone;
    }
    const std::int64_t i = BitIndex(c);
    return i >= 0 && ((words_[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u);
  }
  /// Sets the cell's bit; true when it was not set before.
  bool Insert(glm::ivec2 c) {
    if (!hashed_) {
      std::int64_t i = BitIndex(c);
      if (i < 0) {
        if (!GrowFor(c, c)) return InsertHashed(c);
        i = BitIndex(c);
      }
      std::uint64_t& w = words_[static_cast<std::size_t>(i >> 6)];
      const std::uint64_t bit = std::uint64_t(1) << (i & 63);
      if (w & bit) return false;
      w |= bit;
      ++count_;
      return true;
    }
    return InsertHashed(c);
  }
  /// Whether the bit box holds every cell of [lo, hi], so that InsertCovered may take them.
  bool Covers(glm::ivec2 lo, glm::ivec2 hi) const { return !hashed_ && BitIndex(lo) >= 0 && BitIndex(hi) >= 0; }
  /// Insert of each cell in turn, for cells the box covers (see Covers): the cells that were new are written to
  /// `out` in order; returns how many. A walk revisits its cells often and unpredictably, so no cell branches
  /// on whether it is new.
  std::size_t InsertCovered(std::span<const glm::ivec2> cells, glm::ivec2* out) {
    std::size_t k = 0;
    for (glm::ivec2 c : cells) {
      const std::int64_t i = (std::int64_t(c.y) - origin_.y) * size_.x + (std::int64_t(c.x) - origin_.x);
      std::uint64_t& w = words_[static_cast<std::size_t>(i >> 6)];
      const auto shift = static_cast<unsigned>(i & 63);
      const std::uint64_t isNew = ((w >> shift) & 1u) ^ 1u;
      w |= std::uint64_t(1) << shift;
      out[k] = c;
      k += static_cast<std::size_t>(isNew);
    }
    count_ += k;
    return k;
  }
  /// Which of the cell's four neighbours are set: bit 0 the one above (y + 1), bit 1 right, bit 2 below, bit 3
  /// left. Room analysis asks this of every floor cell: inside the box it is one bounds test, not four.
  unsigned Neighbours4(glm::ivec2 c) const {
    if (!hashed_) {
      const std::int64_t x = std::int64_t(c.x) - origin_.x, y = std::int64_t(c.y) - origin_.y;
      if (x >= 1 && y >= 1 && x + 1 < size_.x && y + 1 < size_.y) {
        const std::int64_t i = y * size_.x + x;
        return static_cast<unsigned>(Bit(i + size_.x) | (Bit(i + 1) << 1) | (Bit(i - size_.x) << 2) |
                                     (Bit(i - 1) << 3));
      }
    }
    return Neighbours4AtEdge(c);
  }
  /// Makes the box cover [lo, hi] (a hint; ignored when that box is too large).
  void ReserveBox(glm::ivec2 lo, glm::ivec2 hi) {
    if (!hashed_ && hi.x >= lo.x && hi.y >= lo.y) GrowFor(lo, hi, /*exact=*/true);
  }
  /// Empties the set and keeps its memory.
  void Clear() {
    if (count_ == 0) return;
    if (hashed_) {
      hash_.get().Clear();
    } else {
      std::fill(words_.begin(), words_.end(), 0);
    }
    count_ = 0;
  }
  std::size_t size() const { return count_; }

 private:
  // Neighbours4 of a cell on the box's edge or beyond, or of a hashed set: cell by cell.
  [[gnu::noinline]] unsigned Neighbours4AtEdge(glm::ivec2 c) const {
    return static_cast<unsigned>(Test(c + glm::ivec2(0, 1))) |
           (static_cast<unsigned>(Test(c + glm::ivec2(1, 0))) << 1) |
           (static_cast<unsigned>(Test(c + glm::ivec2(0, -1))) << 2) |
           (static_cast<unsigned>(Test(c + glm::ivec2(-1, 0))) << 3);
  }
  std::uint64_t Bit(std::int64_t i) const { return (words_[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1u; }
  std::int64_t BitIndex(glm::ivec2 c) const {
    const std::int64_t x = std::int64_t(c.x) - origin_.x, y = std::int64_t(c.y) - origin_.y;
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return -1;
    return y * size_.x + x;
  }
  bool InsertHashed(glm::ivec2 c) {
    engine::CellIndex& hash = hash_.get();
    const auto before = hash.size();
    hash.Insert(c, 0);
    if (hash.size() == before) return false;
    ++count_;
    return true;
  }
  // Grows the box to hold [lo, hi]; unless `exact`, a side that grows at least doubles. False (and the set is
  // hashed from then on) when the box would be too sparse.
  bool GrowFor(glm::ivec2 lo2, glm::ivec2 hi2, bool exact = false) {
    glm::i64vec2 lo(lo2), hi(hi2);
    glm::i64vec2 tightLo = lo, tightHi = hi;  // just big enough, for when doubling would be too much
    if (size_.x > 0) {
      const glm::i64vec2 oldLo = origin_, oldHi = origin_ + glm::i64vec2(size_) - glm::i64vec2(1);
      tightLo = glm::min(lo, oldLo);
      tightHi = glm::max(hi, oldHi);
      if (tightLo == oldLo && tightHi == oldHi) return true;
      for (int axis = 0; axis < 2; ++axis) {
        const std::int64_t side = size_[axis];
        if (lo[axis] < oldLo[axis] && !exact) lo[axis] = std::min(lo[axis], oldHi[axis] - 2 * side + 1);
        if (hi[axis] > oldHi[axis] && !exact) hi[axis] = std::max(hi[axis], oldLo[axis] + 2 * side - 1);
      }
      lo = glm::min(lo, oldLo);
      hi = glm::max(hi, oldHi);
    } else if (!exact) {
      lo -= glm::i64vec2(4);
      hi += glm::i64vec2(3);
    }
    const std::int64_t allowed = std::max<std::int64_t>(kBoxCells, 64 * (static_cast<std::int64_t>(count_) + 1));
    const auto area = [](glm::i64vec2 a, glm::i64vec2 b) { return (b.x - a.x + 1) * (b.y - a.y + 1); };
    if (area(lo, hi) > allowed) {
      lo = tightLo;
      hi = tightHi;
    }
    if (area(lo, hi) > allowed) {
      if (!exact) SwitchToHash();
      return false;
    }
    const glm::i64vec2 size = hi - lo + glm::i64vec2(1);
    std::vector<std::uint64_t> words(static_cast<std::size_t>((size.x * size.y + 63) / 64), 0);
    ForEachSet([&](std::int64_t x, std::int64_t y) {
      const std::int64_t i = (y - lo.y) * size.x + (x - lo.x);
      words[static_cast<std::size_t>(i >> 6)] |= std::uint64_t(1) << (i & 63);
    });
    words_ = std::move(words);
    origin_ = lo;
    size_ = glm::ivec2(size);
    return true;
  }
  // Calls fn(x, y) with the world cell of every set bit of the box.
  template <class Fn>
  void ForEachSet(Fn&& fn) const {
    for (std::size_t w = 0; w < words_.size(); ++w)
      for (std::uint64_t bits = words_[w]; bits; bits &= bits - 1) {
        const std::int64_t i = static_cast<std::int64_t>(w * 64) + __builtin_ctzll(bits);
        fn(origin_.x + i % size_.x, origin_.y + i / size_.x);
      }
  }
  void SwitchToHash() {
    engine::CellIndex& hash = hash_.get();
    ForEachSet([&](std::int64_t x, std::int64_t y) { hash.Insert(glm::ivec2(int(x), int(y)), 0); });
    words_.clear();
    size_ = glm::ivec2(0);
    hashed_ = true;
  }

  bool hashed_ = false;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> words_;
  glm::i64vec2 origin_{0};
  glm::ivec2 size_{0};
  HeapCellIndex hash_;  // the hashed form
};
