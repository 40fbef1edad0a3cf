/*
 * Defines the fixed direction tables, with y growing upwards, and fills whole spans with random
 * cardinal steps by drawing table indices in one batch.
 */
#include "dungeon/direction2d.h"

#include <vector>

const std::array<glm::ivec2, 4> Direction2D::cardinalDirectionsList = {glm::ivec2(0, 1), glm::ivec2(1, 0),
                                                                       glm::ivec2(0, -1), glm::ivec2(-1, 0)};

const std::array<glm::ivec2, 4> Direction2D::diagonalDirectionsList = {glm::ivec2(1, 1), glm::ivec2(1, -1),
                                                                       glm::ivec2(-1, -1), glm::ivec2(-1, 1)};

const std::array<glm::ivec2, 8> Direction2D::eightDirectionsList = {
    glm::ivec2(0, 1),  glm::ivec2(1, 1),   glm::ivec2(1, 0),  glm::ivec2(1, -1),
    glm::ivec2(0, -1), glm::ivec2(-1, -1), glm::ivec2(-1, 0), glm::ivec2(-1, 1)};

void Direction2D::GetRandomCardinalDirections(std::span<glm::ivec2> out) {
  // Kept per thread so that later calls reuse its memory.
  static thread_local std::vector<int> drawn;
  drawn.resize(out.size());
  // The upper bound is excluded, so indices run from 0 to 3; a 2, for example, becomes (0, -1).
  engine::Random::Ranges(0, 4, drawn);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = cardinalDirectionsList[static_cast<std::size_t>(drawn[i])];
}
