#pragma once
// CellIndex: a compact open-addressing hash from grid cells to small integers (dense-array positions).
// Tile layers and the dungeon's cell sets index their cells with it; std::unordered_map is several times slower
// for the tens of thousands of cells a floor paints.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class CellIndex {
 public:
  static constexpr std::int32_t kNone = -1;

  /// The value stored for `cell`, or kNone.
  std::int32_t Find(glm::ivec2 cell) const {
    if (count_ == 0) return kNone;
    for (std::size_t i = Hash(cell) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.value == kNone) return kNone;
      if (s.cell == cell) return s.value;
    }
  }
  /// Stores `value` for `cell` unless the cell is already there; returns the value now stored.
  std::int32_t Insert(glm::ivec2 cell, std::int32_t value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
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
  /// Empties the index and keeps its memory.
  void Clear() {
    if (count_ == 0) return;
    for (Slot& s : slots_) s.value = kNone;
    count_ = 0;
  }
  /// Makes room for `n` cells without regrowing.
  void Reserve(std::size_t n) {
    while (n * 2 > slots_.size()) Grow();
  }
  std::size_t size() const { return count_; }

 private:
  struct Slot {
    glm::ivec2 cell{0};
    std::int32_t value = kNone;
  };
  static std::size_t Hash(glm::ivec2 c) {
    std::uint64_t k = (std::uint64_t(std::uint32_t(c.x)) << 32) | std::uint32_t(c.y);
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    count_ = 0;
    for (const Slot& s : old)
      if (s.value != kNone) Insert(s.cell, s.value);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace engine
