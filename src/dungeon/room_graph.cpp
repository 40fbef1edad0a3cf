/*
 * Turns a set of floor cells into neighbour lists once, then runs breadth-first searches over
 * them. A search only reads the lists, so one graph can serve many starts and occupied sets.
 */
#include "dungeon/room_graph.h"

#include <deque>

const std::array<glm::ivec2, 4> RoomGraph::fourDirections = {glm::ivec2(0, 1), glm::ivec2(1, 0), glm::ivec2(0, -1),
                                                             glm::ivec2(-1, 0)};

RoomGraph::RoomGraph(const CellSet& roomFloor) {
  for (glm::ivec2 cell : roomFloor) {
    std::vector<glm::ivec2> neighbours;
    for (glm::ivec2 d : fourDirections)
      if (roomFloor.Contains(cell + d)) neighbours.push_back(cell + d);
    graph.TryAdd(cell, std::move(neighbours));
  }
}

OrderedCellMap<glm::ivec2> RoomGraph::RunBFS(glm::ivec2 startPos, const CellSet& occupiedNodes) const {
  OrderedCellMap<glm::ivec2> parent;  // its keys double as the visited set
  std::deque<glm::ivec2> queue{startPos};
  parent.TryAdd(startPos, startPos);
  while (!queue.empty()) {
    const glm::ivec2 node = queue.front();
    queue.pop_front();
    const auto* neighbours = graph.Find(node);
    if (!neighbours) continue;
    for (glm::ivec2 next : *neighbours) {
      if (parent.Contains(next) || occupiedNodes.Contains(next)) continue;
      queue.push_back(next);
      // Recording the parent when a cell is queued, not when it is taken out, stops two neighbours
      // from queueing it twice. The first parent found lies on a shortest path back to startPos.
      parent.TryAdd(next, node);
    }
  }
  return parent;
}
