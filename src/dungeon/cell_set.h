#pragma once
// CellSet: the dungeon's set of grid cells. It enumerates in first-insertion order, and generation relies on it:
// walks restart from "the n-th cell so far", walls are found and painted in floor order, and so on.
// A dense array keeps the order; a bit grid (or, for scattered cells, a hash table) answers membership.
//
// The dungeon indexes cells with four structures, each for a question the others answer badly:
// - CellSet (here): the ordered set every rule speaks of. Its order is part of the output, so it is the only
//   structure the rules hand each other;
// - CellBits (cell_bits.h): membership alone, one bit per cell over a box that grows. It is CellSet's index:
//   a floor's worth fits in a few kilobytes, and membership is what walks, room analysis and the search ask
//   tens of thousands of times;
// - engine::CellIndex (engine/base/cell_index.h): a cell mapped to a small integer. The tile layers keep their tiles
//   in it, and CellSet builds one (on first use) only to answer "at which position is this cell";
// - the wall finder's floor grid (wall_generator.cpp): a fixed bit grid over the floor's box and a margin,
//   built once per floor, so that the neighbour questions of wall finding and wall masks are a shift and a
//   mask with no growth or bounds to check. It lives only while the walls are found and painted.
// CellBounds (below) is the one way to take the box of some cells.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "dungeon/cell_bits.h"
#include "engine/base/cell_index.h"

/// The smallest box holding some cells, lowest and highest cell; empty until a cell is included.
struct CellBounds {
  glm::ivec2 lo{0}, hi{0};
  bool empty = true;

  void Include(glm::ivec2 c) {
    lo = empty ? c : glm::min(lo, c);
    hi = empty ? c : glm::max(hi, c);
    empty = false;
  }
  template <class Range>
  static CellBounds Of(const Range& cells) {
    // Painters and wall finding take the box of whole floors: no branch per cell.
    CellBounds b;
    auto it = std::begin(cells);
    const auto end = std::end(cells);
    if (it == end) return b;
    b.lo = b.hi = glm::ivec2(*it);
    b.empty = false;
    for (++it; it != end; ++it) {
      const glm::ivec2 c = *it;
      b.lo = glm::min(b.lo, c);
      b.hi = glm::max(b.hi, c);
    }
    return b;
  }
};

class CellSet {
 public:
  using const_iterator = std::vector<glm::ivec2>::const_iterator;

  CellSet() = default;
  CellSet(std::initializer_list<glm::ivec2> cells) {
    for (glm::ivec2 c : cells) Add(c);
  }

  /// Adds the cell unless it is already there; true when it was added.
  bool Add(glm::ivec2 cell) {
    if (!indexed_) {
      if (cells_.size() > kLinearCells) {
        EnsureIndex();
        return Add(cell);
      }
      if (LinearFind(cell) >= 0) return false;
      cells_.push_back(cell);
      if (cells_.size() > kLinearCells) RebuildIndex();
      return true;
    }
    if (!bits_.Insert(cell)) return false;
    if (positioned_) positions_.get().Insert(cell, static_cast<std::int32_t>(cells_.size()));
    cells_.push_back(cell);
    return true;
  }
  bool Contains(glm::ivec2 cell) const {
    if (!indexed_) {
      if (cells_.size() <= kLinearCells) return LinearFind(cell) >= 0;
      EnsureIndex();
    }
    return bits_.Test(cell);
  }
  /// Add of each cell in turn (a walk's cells, say), in one pass when the index covers them all. The cells must
  /// not be this set's own.
  void AddAll(std::span<const glm::ivec2> cells);
  /// Which of the cell's four neighbours the set holds: bit 0 the one above (y + 1), bit 1 right, bit 2 below,
  /// bit 3 left.
  unsigned Neighbours4(glm::ivec2 cell) const {
    if (!indexed_) {
      if (cells_.size() <= kLinearCells)
        return static_cast<unsigned>(Contains(cell + glm::ivec2(0, 1))) |
               (static_cast<unsigned>(Contains(cell + glm::ivec2(1, 0))) << 1) |
               (static_cast<unsigned>(Contains(cell + glm::ivec2(0, -1))) << 2) |
               (static_cast<unsigned>(Contains(cell + glm::ivec2(-1, 0))) << 3);
      EnsureIndex();
    }
    return bits_.Neighbours4(cell);
  }
  /// Position of the cell in enumeration order, or -1. (A large set builds a position index on first use.)
  std::ptrdiff_t IndexOf(glm::ivec2 cell) const;
  /// Adds every cell of `other`, in its order.
  void UnionWith(const CellSet& other) {
    if (&other != this) AddAll(other.cells());
  }
  template <class Range>
  void UnionWith(const Range& cells) {
    for (glm::ivec2 c : cells) Add(c);
  }
  /// Replaces the contents with `cells`, which must hold no cell twice. The membership index is built when the
  /// set is first asked (many sets, such as a room's near-wall cells, are only ever walked).
  void AssignDistinct(std::vector<glm::ivec2> cells);
  /// Removes every cell of `other`; the remaining cells keep their order.
  void ExceptWith(const CellSet& other);
  /// Removes one cell (linear time; prefer ExceptWith for many); true when it was there.
  bool Remove(glm::ivec2 cell);
  /// Prepares the index for cells in the box [lo, hi] (a hint; cells outside it are fine).
  void ReserveBox(glm::ivec2 lo, glm::ivec2 hi);
  void Clear();
  void Reserve(std::size_t n) { cells_.reserve(n); }

  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }
  /// The cell at position `i` in enumeration order.
  glm::ivec2 operator[](std::size_t i) const { return cells_[i]; }
  const_iterator begin() const { return cells_.begin(); }
  const_iterator end() const { return cells_.end(); }
  const std::vector<glm::ivec2>& cells() const { return cells_; }

  /// Same cells in the same order.
  bool operator==(const CellSet& other) const { return cells_ == other.cells_; }

 private:
  // Small sets (a single walk, a room's corner cells) are searched directly: no index to build.
  static constexpr std::size_t kLinearCells = 24;
  std::ptrdiff_t LinearFind(glm::ivec2 cell) const {
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] == cell) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  void RebuildIndex() const;
  // Builds the membership index of a large set that has none yet, sized for its cells.
  void EnsureIndex() const;

  std::vector<glm::ivec2> cells_;
  mutable CellBits bits_;
  // Membership through bits_ (once indexed, a set stays indexed). A large set without it builds it on first use.
  mutable bool indexed_ = false;
  mutable HeapCellIndex positions_;
  mutable bool positioned_ = false;  // positions_ is built and kept up to date
};

/// A map keyed by cells that enumerates its keys in first-insertion order.
template <class V>
class OrderedCellMap {
 public:
  /// Stores `value` under `cell` unless the cell already has one; true when it was stored.
  bool TryAdd(glm::ivec2 cell, V value) {
    if (!keys_.Add(cell)) return false;
    values_.push_back(std::move(value));
    return true;
  }
  /// Stores `value` under `cell`, replacing an earlier value (the key keeps its place).
  void Set(glm::ivec2 cell, V value) {
    const std::ptrdiff_t i = keys_.IndexOf(cell);
    if (i < 0) {
      TryAdd(cell, std::move(value));
    } else {
      values_[static_cast<std::size_t>(i)] = std::move(value);
    }
  }
  bool Contains(glm::ivec2 cell) const { return keys_.Contains(cell); }
  /// The value stored under `cell`, or nullptr.
  const V* Find(glm::ivec2 cell) const {
    const std::ptrdiff_t i = keys_.IndexOf(cell);
    return i < 0 ? nullptr : &values_[static_cast<std::size_t>(i)];
  }
  const CellSet& keys() const { return keys_; }
  const std::vector<V>& values() const { return values_; }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void Clear() {
    keys_.Clear();
    values_.clear();
  }

 private:
  CellSet keys_;
  std::vector<V> values_;
};
