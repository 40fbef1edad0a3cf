#include "dungeon/cell_set.h"

#include <algorithm>

#include <glm/common.hpp>

void CellSet::ExceptWith(const CellSet& other) {
  if (other.empty() || empty()) return;
  const auto kept = std::remove_if(cells_.begin(), cells_.end(), [&](glm::ivec2 c) { return other.Contains(c); });
  if (kept == cells_.end()) return;
  cells_.erase(kept, cells_.end());
  if (indexed_) RebuildIndex();
}

bool CellSet::Remove(glm::ivec2 cell) {
  const std::ptrdiff_t at = IndexOf(cell);
  if (at < 0) return false;
  cells_.erase(cells_.begin() + at);
  if (indexed_) RebuildIndex();
  return true;
}

void CellSet::AssignDistinct(std::vector<glm::ivec2> cells) {
  cells_ = std::move(cells);
  indexed_ = false;
  index_ = engine::CellIndex();
  if (cells_.size() <= kLinearCells) return;
  glm::ivec2 lo = cells_[0], hi = cells_[0];
  for (glm::ivec2 c : cells_) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  index_.ReserveBox(lo, hi);
  RebuildIndex();
}

void CellSet::ReserveBox(glm::ivec2 lo, glm::ivec2 hi) {
  if (!indexed_) RebuildIndex();
  index_.ReserveBox(lo, hi);
}

void CellSet::RebuildIndex() {
  indexed_ = true;
  index_.Clear();
  for (std::size_t i = 0; i < cells_.size(); ++i) index_.Insert(cells_[i], static_cast<std::int32_t>(i));
}
