#pragma once
// AbstractDungeonGenerator: the shared entry point of every dungeon generator.
#include <glm/vec2.hpp>

#include "engine/object/component.h"
#include "engine/object/object.h"

class TilemapVisualizer;

class AbstractDungeonGenerator : public engine::Component {
 public:
  /// The tile painter.
  engine::Ref<TilemapVisualizer> tilemapVisualizer;
  /// Origin of the dungeon, in cells.
  glm::ivec2 startPosition{0, 0};

  /// Clears the painted floor and builds a new one. Without a painter it logs an error and builds nothing.
  void GenerateDungeon();

  const engine::OperationTable* Operations() const override;

 protected:
  virtual void RunProceduralGeneration() = 0;
};
