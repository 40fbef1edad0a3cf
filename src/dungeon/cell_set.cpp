#include "dungeon/cell_set.h"

#include <algorithm>

void CellSet::ExceptWith(const CellSet& other) {
  if (other.empty() || empty()) return;
  const auto kept = std::remove_if(cells_.begin(), cells_.end(), [&](glm::ivec2 c) { return other.Contains(c); });
  if (kept == cells_.end()) return;
  cells_.erase(kept, cells_.end());
  RebuildIndex();
}

bool CellSet::Remove(glm::ivec2 cell) {
  const std::int32_t at = index_.Find(cell);
  if (at == engine::CellIndex::kNone) return false;
  cells_.erase(cells_.begin() + at);
  RebuildIndex();
  return true;
}

void CellSet::RebuildIndex() {
  index_.Clear();
  for (std::size_t i = 0; i < cells_.size(); ++i) index_.Insert(cells_[i], static_cast<std::int32_t>(i));
}
