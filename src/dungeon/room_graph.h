#pragma once
// RoomGraph: a room's floor as a neighbour graph, searched breadth first from a corridor cell to find the cells
// enemies can be placed on.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_set.h"

class RoomGraph {
 public:
  /// Up, right, down, left.
  static const std::array<glm::ivec2, 4> fourDirections;

  /// Lists each floor cell's floor neighbours, in fourDirections order.
  explicit RoomGraph(const CellSet& roomFloor);

  /// Breadth-first search from `startPos` that never enters `occupiedNodes`. Returns each reached cell mapped to
  /// the cell it was reached from; keys in search order, start first (mapped to itself, and always present even
  /// when occupied). A start outside the floor has no neighbours and reaches only itself.
  OrderedCellMap<glm::ivec2> RunBFS(glm::ivec2 startPos, const CellSet& occupiedNodes) const;

  OrderedCellMap<std::vector<glm::ivec2>> graph;
};
