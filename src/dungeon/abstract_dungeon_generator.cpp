/*
 * Wipes the painted tiles, then leaves the building to the subclass's RunProceduralGeneration.
 */
#include "dungeon/abstract_dungeon_generator.h"

#include "dungeon/tilemap_visualizer.h"
#include "engine/base/log.h"

void AbstractDungeonGenerator::GenerateDungeon() {
  if (!tilemapVisualizer) {
    engine::log::Error("{0} not found on {1}", "TilemapVisualizer", name());
    return;
  }
  tilemapVisualizer->Clear();
  RunProceduralGeneration();
}

const engine::OperationTable* AbstractDungeonGenerator::Operations() const {
  // Built on the first call and shared by every instance; it starts from Component's operations so
  // those stay callable.
  static const auto table = engine::OperationTable(Component::Operations())
                                .Add("GenerateDungeon", &AbstractDungeonGenerator::GenerateDungeon);
  return &table;
}
