#pragma once
// WalkMap: the floor as the autoplay bot sees it — which cells can be walked on — and a path search over it.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

class WalkMap {
 public:
  /// Reads the active scene: a cell is walkable when a tile layer without a collider has a tile there, no layer
  /// with a collider has one, and no solid collider other than a moving body's stands on it (props, characters).
  static WalkMap FromScene();

  /// A map of just these cells (tests, tools).
  static WalkMap FromCells(const std::vector<glm::ivec2>& cells);

  bool empty() const { return cells_.empty(); }
  bool Walkable(glm::ivec2 cell) const;
  /// Marks a cell as closed until Reopen (something in the way the map did not show).
  void Close(glm::ivec2 cell) { closed_.insert(Key(cell)); }
  void Reopen() { closed_.clear(); }

  /// The cells from `from` to `to` (both included), eight-way without cutting corners, keeping off the walls
  /// where it can; empty when `to` cannot be reached. `from` counts as walkable.
  std::vector<glm::ivec2> Path(glm::ivec2 from, glm::ivec2 to) const;
  /// The walkable cell nearest to `cell` (itself when walkable), searching `radius` cells around.
  glm::ivec2 NearestWalkable(glm::ivec2 cell, int radius = 3) const;

  static glm::ivec2 CellOf(glm::vec2 p);
  static glm::vec2 Centre(glm::ivec2 cell) { return glm::vec2(cell) + glm::vec2(0.5f); }

 private:
  static std::int64_t Key(glm::ivec2 c) {
    return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.y);
  }
  bool Open(glm::ivec2 cell) const;
  /// Extra cost of standing on a cell next to something closed.
  int WallCost(glm::ivec2 cell) const;

  std::unordered_set<std::int64_t> cells_;
  std::unordered_set<std::int64_t> closed_;
};
