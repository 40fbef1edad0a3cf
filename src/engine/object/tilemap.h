#pragma once
// Tile layers: a grid of 1x1 cells, each holding at most one tile. This is the data part; colliders built from a
// layer's filled cells and the drawing of tiles are separate pieces that read `filledCells()` and `version()`.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/cell_index.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {

/// A named tile. Tiles live in shared, read-only tile sets; layers only point at them.
struct Tile {
  std::string name{};                     ///< what the tile is, e.g. "wallTop"
  std::string sprite{};                   ///< sprite the renderer draws; empty: a plain square of `color`
  int variant = 0;                        ///< which variant of `sprite` (0 is the plain one)
  glm::u8vec4 color{255, 255, 255, 255};  ///< fallback colour when there is no sprite, RGBA
};

/// A tile layer on a game object. Cell (x, y) covers the world square [x, x+1) x [y, y+1) offset by the
/// object's world position (rotation and scale of the object are not applied).
class TileLayer : public Component {
 public:
  struct Cell {
    glm::ivec2 cell;
    const Tile* tile;
  };

  /// Puts `tile` at `cell`; nullptr clears the cell. The tile must outlive the layer (or be cleared first).
  void SetTile(glm::ivec2 cell, const Tile* tile) {
    // Inline: painters call it for every cell. Clearing a cell is the rare, out-of-line case.
    if (tile == nullptr) [[unlikely]] {
      ClearTile(cell);
      return;
    }
    if (!positioned_) {
      // Painting a layer puts each cell once: the slot bit alone says the cell is new. Positions are written
      // when a cell is painted twice or looked up.
      if (index_.Mark(cell)) {
        cells_.push_back({cell, tile});
        ++version_;
        return;
      }
      WritePositions();
    }
    const auto next = static_cast<std::int32_t>(cells_.size());
    const std::int32_t at = index_.Insert(cell, next);  // one look-up whether the cell is new or not
    if (at == next) {
      cells_.push_back({cell, tile});
    } else {
      if (cells_[static_cast<std::size_t>(at)].tile == tile) return;
      cells_[static_cast<std::size_t>(at)].tile = tile;
    }
    ++version_;
  }
  /// The tile at `cell`, or nullptr.
  const Tile* GetTile(glm::ivec2 cell) const;
  bool HasTile(glm::ivec2 cell) const { return index_.Contains(cell); }
  /// Empties every cell.
  void ClearAllTiles();
  /// Prepares the layer for cells in the box [lo, hi], so painting them does not regrow its index (a hint;
  /// cells outside the box are fine).
  void ReserveCells(glm::ivec2 lo, glm::ivec2 hi) { index_.ReserveBox(lo, hi); }

  /// The cell containing a world point: floor of x and y relative to the layer's position.
  glm::ivec2 WorldToCell(glm::vec3 world) const {
    // Inline: painters ask it for every cell they paint.
    const glm::vec3 origin = this->origin();
    return {FloorToInt(world.x - origin.x), FloorToInt(world.y - origin.y)};
  }
  /// static_cast<int>(std::floor(v)) for any v that fits an int, without the compares and branches floor takes
  /// on the default instruction set: truncate, and step down where that rounded up.
  static int FloorToInt(float v) {
    const int truncated = static_cast<int>(v);
    return truncated - static_cast<int>(static_cast<float>(truncated) > v);
  }
  /// World position of the cell's lower-left corner (z of the layer).
  glm::vec3 CellToWorld(glm::ivec2 cell) const;
  /// World position of the cell's centre.
  glm::vec3 GetCellCenterWorld(glm::ivec2 cell) const;

  /// Filled cells in the order they were first painted (repainting a cell keeps its place; clearing it drops it).
  const std::vector<Cell>& filledCells() const { return cells_; }
  std::size_t tileCount() const { return cells_.size(); }
  /// Changes on every edit that changes a cell; colliders and renderers rebuild when it moves on.
  std::uint64_t version() const { return version_; }

 private:
  void ClearTile(glm::ivec2 cell);
  void RebuildIndex();
  // Writes every filled cell's position into the index; from then on the index keeps them (until emptied).
  void WritePositions() const;
  // World position of the layer, cached while no transform moves.
  glm::vec3 origin() const {
    if (originStamp_ != Transform::changeCount()) RefreshOrigin();
    return origin_;
  }
  void RefreshOrigin() const;

  mutable glm::vec3 origin_{0.0f};
  mutable std::uint64_t originStamp_ = ~std::uint64_t{0};

  std::vector<Cell> cells_;
  // Which cells are filled and, once positioned_, each one's place in cells_. Most layers are painted once per
  // floor and never looked up, so they never pay for writing the positions.
  mutable CellIndex index_;
  mutable bool positioned_ = false;
  std::uint64_t version_ = 0;
};

}  // namespace engine
