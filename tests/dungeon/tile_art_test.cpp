/*
 * Loads tile sets and random walk presets from JSON and checks the pictures drawn for the tiles.
 * Shipped data is found through DungeonDataPath, while broken or partial files are written to the
 * test's temporary folder by WriteFile and loaded from there. A failed load shows in two ways, a
 * null result and an error in the log, so those tests keep a LogCapture open around the call.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dungeon/dungeon_setup.h"
#include "dungeon/dungeon_tile_art.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/simple_random_walk_so.h"
#include "dungeon/tilemap_visualizer.h"
#include "engine/base/log.h"
#include "engine/render/sprite.h"

namespace {

TEST(DungeonTiles, TheShippedTileSetFillsEveryArrayOfThePainter) {
  const auto tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  ASSERT_TRUE(tiles);
  // The names come from the painter and not from the file, so an array the painter uses but the
  // file leaves out is caught here.
  for (const std::string& name : TilemapVisualizer::TileArrayNames()) {
    const auto array = tiles->Array(name);
    ASSERT_FALSE(array.empty()) << name;
    for (std::size_t v = 0; v < array.size(); ++v) {
      EXPECT_EQ(array[v]->name, name);
      // A tile's variant number is its position in the array, counted from 0.
      EXPECT_EQ(array[v]->variant, static_cast<int>(v));
      EXPECT_FALSE(array[v]->sprite.empty()) << name;
    }
  }
  EXPECT_GE(tiles->Array("floorTile").size(), 2u);
  EXPECT_GE(tiles->Array("corridorTile").size(), 2u);
}

TEST(DungeonTiles, EveryShapeHasAPictureOfItsOwn) {
  const auto names = TilemapVisualizer::TileArrayNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_NE(DrawDungeonTile(names[i], 0).pixels(), DrawDungeonTile(names[j], 0).pixels())
          << names[i] << " looks like " << names[j];
  // Floor variants differ from each other too.
  EXPECT_NE(DrawDungeonTile("floorTile", 0).pixels(), DrawDungeonTile("floorTile", 1).pixels());
}

TEST(DungeonTiles, RegisteringTheArtNamesSpritesAsTheRendererLooksThemUp) {
  const auto tiles = DungeonTileSet::Load(DungeonDataPath("tiles.json"));
  ASSERT_TRUE(tiles);
  RegisterDungeonTileArt(*tiles);
  for (const auto& [array, variants] : tiles->arrays())
    for (const engine::Tile& t : variants)
      EXPECT_TRUE(engine::SpriteLibrary::FindVariant(t.sprite, t.variant)) << array;
}

// The ASSERT leaves only this helper when the file cannot be opened; the calling test carries on
// and then fails at its load.
void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

TEST(DungeonTiles, ABrokenTileFileIsReportedAndGivesNoSet) {
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  // The first text stops in the middle of an array and cannot be parsed. The second is well-formed
  // JSON whose colour value is a name, so it gets past the parser and is refused for its content.
  for (const Case& c : {Case{"cut_tiles.json", "{\"floorTile\": [", "not valid JSON"},
                        Case{"named_colour_tiles.json", "{\"floorTile\": [{\"color\": \"brown\"}]}", "colour"}}) {
    const std::string path = testing::TempDir() + "/" + c.file;
    WriteFile(path, c.text);
    // A new capture for each case, so the count of one error below covers this file alone.
    engine::LogCapture log;
    EXPECT_EQ(DungeonTileSet::Load(path), nullptr);
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Has to stop the test on failure, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  engine::LogCapture log;
  const std::string missing = testing::TempDir() + "/no_such_tiles.json";
  EXPECT_EQ(DungeonTileSet::Load(missing), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Tile set file " + missing + " could not be opened"));
}

TEST(WalkParameters, PresetsLoadAndMissingKeysKeepTheDefaults) {
  const auto room = SimpleRandomWalkSO::Load(DungeonDataPath("room_walk.json"));
  ASSERT_TRUE(room);
  EXPECT_EQ(room->iterations, 10);
  EXPECT_EQ(room->walkLength, 10);
  EXPECT_TRUE(room->startRandomlyEachIteration);
  const std::string path = testing::TempDir() + "/partial_walk.json";
  // Only walkLength is given, so iterations has to come out as its default of 10.
  WriteFile(path, "{\"walkLength\": 3}");
  const auto partial = SimpleRandomWalkSO::Load(path);
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->walkLength, 3);
  EXPECT_EQ(partial->iterations, 10);
  engine::LogCapture log;
  EXPECT_EQ(SimpleRandomWalkSO::Load(path + ".missing"), nullptr);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Walk parameters file " + path + ".missing could not be opened"));
}

}  // namespace
