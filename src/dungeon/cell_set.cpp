/*
 * Keeps the cell list as the source of truth and derives two lookups from it on demand. Once
 * indexed_ is set, bits_ must hold exactly the listed cells; while positioned_ is set, positions_
 * must also give each cell's place. Additions extend the lookups in step, but removals shift
 * places, so they rebuild the bits and drop the positions. Both lookups are mutable: even a const
 * query may write to the set.
 */
#include "dungeon/cell_set.h"

#include <algorithm>

#include <glm/common.hpp>

std::ptrdiff_t CellSet::IndexOf(glm::ivec2 cell) const {
  if (!indexed_) {
    if (cells_.size() <= kLinearCells) return LinearFind(cell);
    EnsureIndex();
  }
  // Testing the bits first spares an absent cell the building of positions_.
  if (!bits_.Test(cell)) return -1;
  engine::CellIndex& positions = positions_.get();
  if (!positioned_) {
    positions.Clear();
    for (std::size_t i = 0; i < cells_.size(); ++i) positions.Insert(cells_[i], static_cast<std::int32_t>(i));
    positioned_ = true;
  }
  return positions.Find(cell);
}

void CellSet::AddAll(std::span<const glm::ivec2> cells) {
  if (cells.empty()) return;
  // InsertCovered does not update positions_, so a set with live positions goes cell by cell.
  if (indexed_ && !positioned_) {
    const CellBounds box = CellBounds::Of(cells);
    if (bits_.Covers(box.lo, box.hi)) {
      // The new cells gather in a scratch buffer first: growing the list by the whole run and shrinking it
      // back would clear memory only to drop most of it.
      static thread_local std::vector<glm::ivec2> fresh;
      // InsertCovered writes known cells too, so the buffer needs a slot per input cell: a, b, a
      // writes slot 2 though two cells are added.
      if (fresh.size() < cells.size()) fresh.resize(cells.size());
      const std::size_t added = bits_.InsertCovered(cells, fresh.data());
      cells_.insert(cells_.end(), fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(added));
      return;
    }
  }
  for (glm::ivec2 c : cells) Add(c);
}

void CellSet::AssignDistinct(std::vector<glm::ivec2> cells) {
  cells_ = std::move(cells);
  indexed_ = false;
  bits_ = CellBits();
  positions_.reset();
  positioned_ = false;
}

void CellSet::EnsureIndex() const {
  if (indexed_ || cells_.empty()) return;
  const CellBounds box = CellBounds::Of(cells_);
  bits_.ReserveBox(box.lo, box.hi);
  RebuildIndex();
}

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

void CellSet::ReserveBox(glm::ivec2 lo, glm::ivec2 hi) {
  if (!indexed_) EnsureIndex();
  // EnsureIndex leaves an empty set unindexed; this switches it over so that the reserved box gets
  // used.
  if (!indexed_) RebuildIndex();
  bits_.ReserveBox(lo, hi);
}

void CellSet::Clear() {
  cells_.clear();
  bits_.Clear();
  if (engine::CellIndex* positions = positions_.find()) positions->Clear();
  // indexed_ keeps its value, since emptied bits match an emptied list.
  positioned_ = false;
}

void CellSet::RebuildIndex() const {
  indexed_ = true;
  bits_.Clear();
  if (engine::CellIndex* positions = positions_.find()) positions->Clear();
  positioned_ = false;
  for (glm::ivec2 c : cells_) bits_.Insert(c);
}
