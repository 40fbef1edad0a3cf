#pragma once
// A headless engine with one dungeon floor's objects and a tiny tile set: one tile per array, so every cell's
// tile says which shape it got.
#include <memory>
#include <string>

#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/room_first_dungeon_generator.h"
#include "dungeon/tilemap_visualizer.h"
#include "support/engine_fixture.h"

namespace dungeon_testing {

/// One tile per array, named after the array.
inline std::shared_ptr<const DungeonTileSet> OneTileEach() {
  static const auto set = [] {
    auto s = std::make_shared<DungeonTileSet>();
    for (const std::string& name : TilemapVisualizer::TileArrayNames()) s->Add(name, engine::Tile{});
    return s;
  }();
  return set;
}

/// The name of the tile at a cell of a layer, or "" when it is empty.
inline std::string TileName(const engine::TileLayer& layer, glm::ivec2 cell) {
  const engine::Tile* t = layer.GetTile(cell);
  return t ? t->name : std::string();
}

class DungeonTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    d = CreateDungeonObjects(OneTileEach());
  }
  DungeonObjects d;
};

}  // namespace dungeon_testing
