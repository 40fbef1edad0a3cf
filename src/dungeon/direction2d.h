#pragma once
// The direction tables every generator walks with. Their order is part of the rules: the wall masks read the
// neighbours of a cell in exactly these orders.
#include <array>
#include <span>

#include <glm/vec2.hpp>

#include "engine/base/random.h"

class Direction2D {
 public:
  /// Up, right, down, left.
  static const std::array<glm::ivec2, 4> cardinalDirectionsList;
  /// Up-right, down-right, down-left, up-left.
  static const std::array<glm::ivec2, 4> diagonalDirectionsList;
  /// Clockwise from up: up, up-right, right, down-right, down, down-left, left, up-left.
  static const std::array<glm::ivec2, 8> eightDirectionsList;

  /// One of the four cardinal directions, drawn from the global generator.
  static glm::ivec2 GetRandomCardinalDirection() {
    return cardinalDirectionsList[static_cast<std::size_t>(engine::Random::Range(0, 4))];
  }
  /// What as many GetRandomCardinalDirection calls in a row give, drawn at once (a floor's walks take hundreds
  /// of thousands of steps).
  static void GetRandomCardinalDirections(std::span<glm::ivec2> out);
};
