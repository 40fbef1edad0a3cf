#pragma once
// CellIndex: maps grid cells to small integers (positions in a dense array). Tile layers and the dungeon's cell
// sets index their cells with it, tens of thousands per floor, so it is built for speed:
// - while the cells stay within a moderate box (see kGridCells) it is a grid over that box, which grows as cells
//   arrive outside it. The grid is stored in square blocks of kBlock x kBlock cells, so the cells of one room
//   share a few cache lines and pages however wide the floor is (row by row, each step up or down would be a
//   row's width away). Which slots hold a value is kept apart, one bit per slot: the questions that decide
//   whether a cell is new read a few kilobytes instead of four bytes per cell of the box, so painting a large
//   floor waits on the cache far less, and emptying the index clears only the bits (a slot without its bit may
//   hold anything);
// - cells scattered far apart switch it, for good, to an open-addressing hash table.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

class CellIndex {
 public:
  static constexpr std::int32_t kNone = -1;
  /// A grid may always grow to this many cells (8 MB of values, a box of 1448 x 1448); beyond it, to 16 per cell
  /// held. A 1024 x 1024 floor's wall layers take its box and a cell around it, rounded out to whole blocks: a
  /// limit of exactly the floor turned those layers into hash tables, at twice the floor's cost per cell.
  static constexpr std::int64_t kGridCells = std::int64_t(1) << 21;

  /// The value stored for `cell`, or kNone.
  std::int32_t Find(glm::ivec2 cell) const {
    if (hashed_) return HashFind(cell);
    const std::int64_t i = GridIndex(cell);
    return i < 0 || !Held(i) ? kNone : grid_[static_cast<std::size_t>(i)];
  }
  /// Stores `value` for `cell` unless the cell is already there; returns the value now stored.
  std::int32_t Insert(glm::ivec2 cell, std::int32_t value) {
    if (!hashed_) {
      std::int64_t i = GridIndex(cell);
      if (i < 0) {
        if (!GrowGridFor(cell)) return HashInsert(cell, value);
        i = GridIndex(cell);
      }
      if (Held(i)) return grid_[static_cast<std::size_t>(i)];
      held_[static_cast<std::size_t>(i >> 6)] |= std::uint64_t(1) << (i & 63);
      grid_[static_cast<std::size_t>(i)] = value;
      ++count_;
      return value;
    }
    return HashInsert(cell, value);
  }
  /// Whether `cell` holds a value (read from the slot bits alone: also right while values are not written, see
  /// Mark).
  bool Contains(glm::ivec2 cell) const {
    if (hashed_) return HashFind(cell) != kNone;
    const std::int64_t i = GridIndex(cell);
    return i >= 0 && Held(i);
  }
  /// Marks `cell` as holding a value without writing one; true when it was not held before. For owners that keep
  /// the cell-to-value map only once it is asked for: until they Assign the values of the cells they marked,
  /// Find and Insert give those cells' slots stale values (Contains stays right).
  bool Mark(glm::ivec2 cell) {
    if (!hashed_) {
      std::int64_t i = GridIndex(cell);
      if (i < 0) {
        if (!GrowGridFor(cell)) return MarkHashed(cell);
        i = GridIndex(cell);
      }
      std::uint64_t& word = held_[static_cast<std::size_t>(i >> 6)];
      const std::uint64_t bit = std::uint64_t(1) << (i & 63);
      if (word & bit) return false;
      word |= bit;
      ++count_;
      return true;
    }
    return MarkHashed(cell);
  }
  /// Writes the value of a cell that holds one (after Mark).
  void Assign(glm::ivec2 cell, std::int32_t value) {
    if (hashed_) {
      for (std::size_t i = Hash(cell) & mask_;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.value == kNone) return;  // not held
        if (s.cell == cell) {
          s.value = value;
          return;
        }
      }
    }
    grid_[static_cast<std::size_t>(GridIndex(cell))] = value;
  }
  /// Empties the index and keeps its memory (and its grid box).
  void Clear() {
    if (count_ == 0) return;
    if (hashed_) {
      for (Slot& s : slots_) s.value = kNone;
    } else {
      std::fill(held_.begin(), held_.end(), 0);
    }
    count_ = 0;
  }
  /// Empties the index, given every cell it holds (`cellOf` maps an element of `held` to its cell): when the
  /// cells are few for the grid's box, only their slots are reset instead of the whole box.
  template <class Range, class CellOf>
  void ClearHeld(const Range& held, CellOf cellOf) {
    if (hashed_ || count_ * 8 > held_.size()) {
      Clear();
      return;
    }
    for (const auto& h : held) {
      const std::int64_t i = GridIndex(cellOf(h));
      if (i >= 0) held_[static_cast<std::size_t>(i >> 6)] &= ~(std::uint64_t(1) << (i & 63));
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

  // The grid's values, one per slot. A slot's value is read only while its bit is set, so a new grid is left
  // as it comes: making it writes nothing, and the memory of a large box that few cells use stays untouched.
  class SlotValues {
   public:
    SlotValues() = default;
    SlotValues(const SlotValues& other) : SlotValues() { *this = other; }
    SlotValues& operator=(const SlotValues& other) {
      if (this == &other) return *this;
      Reset(other.size_);
      if (size_ > 0) std::memcpy(values_.get(), other.values_.get(), size_ * sizeof(std::int32_t));
      return *this;
    }
    SlotValues(SlotValues&&) noexcept = default;
    SlotValues& operator=(SlotValues&&) noexcept = default;
    /// `size` slots, their values not set.
    void Reset(std::size_t size) {
      values_.reset(size > 0 ? new std::int32_t[size] : nullptr);
      size_ = size;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::int32_t& operator[](std::size_t i) { return values_[i]; }
    std::int32_t operator[](std::size_t i) const { return values_[i]; }

   private:
    std::unique_ptr<std::int32_t[]> values_;
    std::size_t size_ = 0;
  };

  // Grid form.
  static constexpr int kBlockShift = 4;
  static constexpr std::int64_t kBlock = std::int64_t(1) << kBlockShift;
  // Slot of the cell at (x, y) from the box origin: its block (row by row over the box's blocks), then its place
  // in the block.
  std::int64_t SlotAt(std::int64_t x, std::int64_t y) const {
    const std::int64_t block = (y >> kBlockShift) * (size_.x >> kBlockShift) + (x >> kBlockShift);
    return (block << (2 * kBlockShift)) | ((y & (kBlock - 1)) << kBlockShift) | (x & (kBlock - 1));
  }
  bool Held(std::int64_t slot) const { return (held_[static_cast<std::size_t>(slot >> 6)] >> (slot & 63)) & 1u; }
  std::int64_t GridIndex(glm::ivec2 c) const {
    const std::int64_t x = std::int64_t(c.x) - origin_.x, y = std::int64_t(c.y) - origin_.y;
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return -1;
    return SlotAt(x, y);
  }
  // Enlarges the box to take `c`; false when the box would be too sparse, after which the index is a hash table.
  // A side that grows takes half its length again as slack on the growing end, so regrowing stays rare without
  // the box running far past the cells (doubling away from the first cell can end with a box several times the
  // floor's area, which is slow to clear and to walk through the cache).
  bool GrowGridFor(glm::ivec2 c) {
    glm::i64vec2 lo, hi;
    if (grid_.empty()) {
      lo = glm::i64vec2(c) - glm::i64vec2(4);
      hi = glm::i64vec2(c) + glm::i64vec2(3);
    } else {
      lo = origin_;
      hi = origin_ + glm::i64vec2(size_) - glm::i64vec2(1);
      for (int axis = 0; axis < 2; ++axis) {
        const std::int64_t v = c[axis], slack = std::max<std::int64_t>(size_[axis] / 2, 4);
        if (v < lo[axis]) lo[axis] = std::min(v, lo[axis] - slack);
        if (v > hi[axis]) hi[axis] = std::max(v, hi[axis] + slack);
      }
    }
    const std::int64_t allowed = std::max<std::int64_t>(kGridCells, 16 * (static_cast<std::int64_t>(count_) + 1));
    const auto area = [](glm::i64vec2 a, glm::i64vec2 b) { return (b.x - a.x + 1) * (b.y - a.y + 1); };
    if (area(lo, hi) > allowed) {
      // No slack: just the cells held and the new one.
      lo = hi = glm::i64vec2(c);
      ForEachHeld([&](glm::i64vec2 held) {
        lo = glm::min(lo, held);
        hi = glm::max(hi, held);
      });
    }
    if (area(lo, hi) > allowed) {
      SwitchToHash();
      return false;
    }
    Relayout(lo, hi - lo + glm::i64vec2(1));
    return true;
  }
  // Calls fn(cell) for every cell of the grid that holds a value.
  template <class Fn>
  void ForEachHeld(Fn&& fn) const {
    for (std::int64_t y = 0; y < size_.y; ++y)
      for (std::int64_t x = 0; x < size_.x; ++x)
        if (Held(SlotAt(x, y))) fn(glm::i64vec2(x, y) + origin_);
  }
  // Moves the grid to the box at `lo` of `size` (widened to whole blocks), which holds every cell held (not
  // necessarily the old box).
  void Relayout(glm::i64vec2 lo, glm::i64vec2 size) {
    const glm::i64vec2 hi = lo + size;  // exclusive
    lo = glm::i64vec2(lo.x & ~(kBlock - 1), lo.y & ~(kBlock - 1));
    size = glm::i64vec2((hi.x - lo.x + kBlock - 1) & ~(kBlock - 1), (hi.y - lo.y + kBlock - 1) & ~(kBlock - 1));
    CellIndex moved;
    moved.grid_.Reset(static_cast<std::size_t>(size.x * size.y));
    moved.held_.assign(moved.grid_.size() / 64, 0);  // whole blocks of 256 slots: whole words
    moved.origin_ = lo;
    moved.size_ = glm::ivec2(size);
    if (count_ > 0)
      ForEachHeld([&](glm::i64vec2 c) {
        const std::int64_t from = SlotAt(c.x - origin_.x, c.y - origin_.y), to = moved.SlotAt(c.x - lo.x, c.y - lo.y);
        moved.held_[static_cast<std::size_t>(to >> 6)] |= std::uint64_t(1) << (to & 63);
        moved.grid_[static_cast<std::size_t>(to)] = grid_[static_cast<std::size_t>(from)];
      });
    grid_ = std::move(moved.grid_);
    held_ = std::move(moved.held_);
    origin_ = lo;
    size_ = glm::ivec2(size);
  }
  void SwitchToHash() {
    std::vector<std::pair<glm::ivec2, std::int32_t>> held;
    held.reserve(count_);
    ForEachHeld([&](glm::i64vec2 c) {
      const glm::ivec2 cell(static_cast<int>(c.x), static_cast<int>(c.y));
      held.emplace_back(cell, grid_[static_cast<std::size_t>(GridIndex(cell))]);
    });
    grid_.Reset(0);
    held_.clear();
    size_ = glm::ivec2(0);
    hashed_ = true;
    count_ = 0;
    // A marked slot's value may be anything, the empty mark too (see Mark).
    for (const auto& [cell, v] : held) HashInsert(cell, v == kNone ? 0 : v);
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
  // A marked cell's slot holds 0 until it is assigned (kNone marks the empty slots).
  bool MarkHashed(glm::ivec2 cell) {
    const std::size_t before = count_;
    HashInsert(cell, 0);
    return count_ != before;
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
  // Grid form: the box [origin, origin + size) in blocks (see SlotAt), a value per slot and a bit per slot
  // that holds one.
  SlotValues grid_;
  std::vector<std::uint64_t> held_;
  glm::i64vec2 origin_{0};
  glm::ivec2 size_{0};
  // Hash form.
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

}  // namespace engine
