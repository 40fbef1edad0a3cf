/*
 * Edits and looks up the cells of a tile layer and converts cells to world positions. The cell
 * list holds the paint order, while the index tells which cells are filled and, once positions are
 * written, where each sits in the list. Look-ups therefore write the positions before they ask the
 * index for one.
 */
#include "engine/object/tilemap.h"

#include <cmath>

#include "engine/object/transform.h"

namespace engine {

void TileLayer::ClearTile(glm::ivec2 cell) {
  if (!index_.Contains(cell)) return;
  WritePositions();
  const std::int32_t at = index_.Find(cell);
  if (at == CellIndex::kNone) return;
  // Clearing single cells is rare (generators clear whole layers), so keeping paint order by erasing is fine.
  cells_.erase(cells_.begin() + at);
  // Erasing moved every later cell down one place, so their stored positions are stale.
  RebuildIndex();
  ++version_;
}

const Tile* TileLayer::GetTile(glm::ivec2 cell) const {
  if (!index_.Contains(cell)) return nullptr;
  WritePositions();
  const std::int32_t at = index_.Find(cell);
  return at == CellIndex::kNone ? nullptr : cells_[at].tile;
}

void TileLayer::ClearAllTiles() {
  if (cells_.empty()) return;
  // The index is emptied from the cell list, so this must run before the list is cleared.
  index_.ClearHeld(cells_, [](const Cell& c) { return c.cell; });
  cells_.clear();
  positioned_ = false;
  ++version_;
}

void TileLayer::RefreshOrigin() const {
  origin_ = transform().position();
  // The count covers all transforms, so a move of any parent also outdates the cached origin.
  originStamp_ = Transform::changeCount();
}

glm::vec3 TileLayer::CellToWorld(glm::ivec2 cell) const {
  const glm::vec3 origin = this->origin();
  return {origin.x + static_cast<float>(cell.x), origin.y + static_cast<float>(cell.y), origin.z};
}

glm::vec3 TileLayer::GetCellCenterWorld(glm::ivec2 cell) const {
  return CellToWorld(cell) + glm::vec3(0.5f, 0.5f, 0.0f);
}

void TileLayer::RebuildIndex() {
  index_.Clear();
  for (std::size_t i = 0; i < cells_.size(); ++i) index_.Insert(cells_[i].cell, static_cast<std::int32_t>(i));
  positioned_ = true;
}

void TileLayer::WritePositions() const {
  if (positioned_) return;
  for (std::size_t i = 0; i < cells_.size(); ++i) index_.Assign(cells_[i].cell, static_cast<std::int32_t>(i));
  positioned_ = true;
}

}  // namespace engine
