#pragma once
// The generation primitives: random walks, straight corridors and binary space partitioning.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

#include "dungeon/cell_box.h"
#include "dungeon/cell_set.h"

class ProceduralGenerationAlgorithms {
 public:
  /// A wandering walk: the start, then `walkLenght` random cardinal steps. At most walkLenght + 1 cells.
  static CellSet SimpleRandomWalk(glm::ivec2 startPosition, int walkLenght);
  /// The same walk (the same draws), its cells added straight to `cells` in walk order: what uniting `cells`
  /// with SimpleRandomWalk's set gives, without building that set first.
  static void SimpleRandomWalkInto(CellSet& cells, glm::ivec2 startPosition, int walkLenght);
  /// A straight run in one random direction: `corridorLengh` + 1 cells, start first.
  static std::vector<glm::ivec2> RandomWalkCorridor(glm::ivec2 startposition, int corridorLengh);

  /// Cuts the box into leaves at least minWidth x minHeight, breadth first. Minima below 1 count as 1 (a
  /// zero-wide room would split for ever). A box smaller than the minima yields no leaves.
  static std::vector<CellBox> BinarySpacePartitioning(const CellBox& soaceToSplit, int minWidth, int minHeight);
  /// Cuts `room` at a random column into a left and a right box, enqueued in that order.
  static void SplitVertically(int minWidth, std::deque<CellBox>& roomsQueue, const CellBox& room);
  /// Cuts `room` at a random row into a lower and an upper box, enqueued in that order.
  static void SplitHorizontally(int minHeight, std::deque<CellBox>& roomsQueue, const CellBox& room);
};

/// Rounds to the nearest integer, halves to the even neighbour (5.5 -> 6, 6.5 -> 6).
int RoundHalfToEven(float value);
/// A box's centre cell: both centre coordinates rounded halves-to-even.
glm::ivec2 RoundedCenter(const CellBox& box);
