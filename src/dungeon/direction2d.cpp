#include "dungeon/direction2d.h"

#include "engine/base/random.h"

const std::array<glm::ivec2, 4> Direction2D::cardinalDirectionsList = {glm::ivec2(0, 1), glm::ivec2(1, 0),
                                                                       glm::ivec2(0, -1), glm::ivec2(-1, 0)};

const std::array<glm::ivec2, 4> Direction2D::diagonalDirectionsList = {glm::ivec2(1, 1), glm::ivec2(1, -1),
                                                                       glm::ivec2(-1, -1), glm::ivec2(-1, 1)};

const std::array<glm::ivec2, 8> Direction2D::eightDirectionsList = {
    glm::ivec2(0, 1),  glm::ivec2(1, 1),   glm::ivec2(1, 0),  glm::ivec2(1, -1),
    glm::ivec2(0, -1), glm::ivec2(-1, -1), glm::ivec2(-1, 0), glm::ivec2(-1, 1)};

glm::ivec2 Direction2D::GetRandomCardinalDirection() {
  return cardinalDirectionsList[static_cast<std::size_t>(engine::Random::Range(0, 4))];
}
