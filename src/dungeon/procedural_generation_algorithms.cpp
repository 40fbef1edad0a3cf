/*
 * Turns random draws into floor shapes: wandering walks, straight corridors and rooms cut from a
 * box. The partitioning works through a queue: each box is dropped, kept as a leaf, or cut in two,
 * with both halves put back at the end. The number and order of draws are part of the result, so
 * an added or moved draw changes what follows.
 */
#include "dungeon/procedural_generation_algorithms.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "dungeon/direction2d.h"
#include "engine/base/random.h"

CellSet ProceduralGenerationAlgorithms::SimpleRandomWalk(glm::ivec2 startPosition, int walkLenght) {
  CellSet path;
  // A negative length counts as 0, so the start cell is still there. The size is an upper bound,
  // as a walk may cross itself.
  path.Reserve(static_cast<std::size_t>(std::max(walkLenght, 0)) + 1);
  SimpleRandomWalkInto(path, startPosition, walkLenght);
  return path;
}

void ProceduralGenerationAlgorithms::SimpleRandomWalkInto(CellSet& cells, glm::ivec2 startPosition, int walkLenght) {
  // The steps are drawn first and the cells added after (adding draws nothing): the same draws, and the set
  // takes the whole walk in one pass.
  static thread_local std::vector<glm::ivec2> walk;
  // The buffer still holds the previous walk of this thread, so each entry must be written anew:
  // the steps from index 1 on, the start at 0.
  walk.resize(static_cast<std::size_t>(std::max(walkLenght, 0)) + 1);
  Direction2D::GetRandomCardinalDirections(std::span(walk).subspan(1));
  walk[0] = startPosition;
  // A running sum turns steps into cells in place: start (3,3) with steps (1,0) and (0,1) becomes
  // (3,3), (4,3), (4,4).
  for (std::size_t i = 1; i < walk.size(); ++i) walk[i] += walk[i - 1];
  cells.AddAll(walk);
}

std::vector<glm::ivec2> ProceduralGenerationAlgorithms::RandomWalkCorridor(glm::ivec2 startposition,
                                                                           int corridorLengh) {
  const glm::ivec2 direction = Direction2D::GetRandomCardinalDirection();
  std::vector<glm::ivec2> corridor;
  corridor.reserve(static_cast<std::size_t>(std::max(corridorLengh, 0)) + 1);
  glm::ivec2 current = startposition;
  corridor.push_back(current);
  for (int i = 0; i < corridorLengh; ++i) {
    current += direction;
    corridor.push_back(current);
  }
  return corridor;
}

std::vector<CellBox> ProceduralGenerationAlgorithms::BinarySpacePartitioning(const CellBox& soaceToSplit, int minWidth,
                                                                             int minHeight) {
  minWidth = std::max(minWidth, 1);
  minHeight = std::max(minHeight, 1);
  std::deque<CellBox> roomsQueue{soaceToSplit};
  std::vector<CellBox> roomsList;
  while (!roomsQueue.empty()) {
    const CellBox room = roomsQueue.front();
    roomsQueue.pop_front();
    // A cut may fall on any row or column, so halves below the minimum do occur. They are dropped
    // here and leave a gap without a room.
    if (room.height() < minHeight || room.width() < minWidth) continue;
    // With a minimum of 14, a side of 27 is not cut but one of 28 is. Cut at 5, it gives 5, which
    // is dropped, and 23, which is not cut along that side again.
    const bool canSplitHorizontally = room.height() >= minHeight * 2;
    const bool canSplitVertically = room.width() >= minWidth * 2;
    // The draw only decides which direction is tried first; the other is used when the first has
    // no space. It is made even for a box that cannot be cut.
    if (engine::Random::value() < 0.5f) {
      if (canSplitHorizontally) {
        SplitHorizontally(minHeight, roomsQueue, room);
      } else if (canSplitVertically) {
        SplitVertically(minWidth, roomsQueue, room);
      } else {
        roomsList.push_back(room);
      }
    } else {
      if (canSplitVertically) {
        SplitVertically(minWidth, roomsQueue, room);
      } else if (canSplitHorizontally) {
        SplitHorizontally(minHeight, roomsQueue, room);
      } else {
        roomsList.push_back(room);
      }
    }
  }
  return roomsList;
}

void ProceduralGenerationAlgorithms::SplitVertically(int /*minWidth*/, std::deque<CellBox>& roomsQueue,
                                                     const CellBox& room) {
  // The upper end is excluded, so both halves are at least one column wide. That needs a room at
  // least 2 wide, which the caller's test ensures.
  const int xSplit = engine::Random::Range(1, room.size.x);
  CellBox left{room.min, {xSplit, room.size.y, room.size.z}};
  CellBox right{{room.min.x + xSplit, room.min.y, room.min.z}, {room.size.x - xSplit, room.size.y, room.size.z}};
  roomsQueue.push_back(left);
  roomsQueue.push_back(right);
}

void ProceduralGenerationAlgorithms::SplitHorizontally(int /*minHeight*/, std::deque<CellBox>& roomsQueue,
                                                       const CellBox& room) {
  const int ySplit = engine::Random::Range(1, room.size.y);
  CellBox lower{room.min, {room.size.x, ySplit, room.size.z}};
  CellBox upper{{room.min.x, room.min.y + ySplit, room.min.z}, {room.size.x, room.size.y - ySplit, room.size.z}};
  roomsQueue.push_back(lower);
  roomsQueue.push_back(upper);
}

int RoundHalfToEven(float value) {
  const float lower = std::floor(value);
  const float diff = value - lower;
  int result = static_cast<int>(lower);
  // 5.5 has the odd lower neighbour 5 and goes up to 6, while 6.5 stays at 6. The test is for "not
  // 0" because the remainder of a negative odd number is -1: -2.5 has lower -3 and becomes -2.
  if (diff > 0.5f || (diff == 0.5f && (result % 2) != 0)) ++result;
  return result;
}

glm::ivec2 RoundedCenter(const CellBox& box) {
  const glm::vec3 c = box.center();
  return {RoundHalfToEven(c.x), RoundHalfToEven(c.y)};
}
