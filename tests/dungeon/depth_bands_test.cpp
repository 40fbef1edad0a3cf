// The depths: which band a floor falls in, what the shipped bands give a floor, how rooms draw their walk preset,
// and what a broken bands file says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "dungeon/depth_bands.h"
#include "dungeon/dungeon_data.h"
#include "dungeon/dungeon_tile_set.h"
#include "dungeon/loop_floor.h"
#include "dungeon/tilemap_visualizer.h"
#include "dungeon_fixture.h"
#include "engine/object/api.h"

namespace {

using dungeon_testing::DungeonTest;

// Four bands of ten floors, so the pattern repeats every 40. The bands are left empty because only
// their number matters for the index.
DepthBands FourBands() {
  DepthBands b;
  b.floorsPerBand = 10;
  b.bands.resize(4);
  return b;
}

TEST(DepthBands, AFloorFallsInItsBandAndTheBandsComeRoundAgain) {
  const DepthBands bands = FourBands();
  struct Case {
    float floor;
    std::size_t band;
  };
  // The band is the whole number of tens, modulo 4: 75 gives 7, and 7 modulo 4 is 3. Negative
  // floors, NaN and a value too large for any integer type must give band 0 rather than an index
  // outside the list.
  for (const Case& c : {Case{0.0f, 0}, Case{9.9f, 0}, Case{10.0f, 1}, Case{19.0f, 1}, Case{29.0f, 2}, Case{39.0f, 3},
                        Case{40.0f, 0}, Case{75.0f, 3}, Case{-3.0f, 0}, Case{1e9f, 0}, Case{1e30f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    SCOPED_TRACE(c.floor);
    EXPECT_EQ(bands.BandIndex(c.floor), c.band);
  }
}

TEST(DepthBands, TheShippedBandsEachHaveTheirOwnLookAndFillEveryTileArray) {
  const auto bands = DepthBands::Game();
  ASSERT_TRUE(bands);
  ASSERT_GE(bands->bands.size(), 3u);
  std::set<const DungeonTileSet*> tileSets;
  std::set<TileStyle> styles;
  std::set<std::string> music;
  for (const DepthBand& band : bands->bands) {
    SCOPED_TRACE(band.name);
    ASSERT_TRUE(band.tiles);
    tileSets.insert(band.tiles.get());
    styles.insert(band.art);
    music.insert(band.music);
    EXPECT_FALSE(band.walks.empty());
    for (const std::string& name : TilemapVisualizer::TileArrayNames())
      EXPECT_FALSE(band.tiles->Array(name).empty()) << name;
  }
  // A set drops repeats, so its size equals the number of bands only if no two bands share an
  // entry.
  EXPECT_EQ(tileSets.size(), bands->bands.size());
  EXPECT_EQ(styles.size(), bands->bands.size());
  EXPECT_EQ(music.size(), bands->bands.size());
  // Every shipped walk preset is used somewhere.
  std::set<const SimpleRandomWalkSO*> used;
  for (const DepthBand& band : bands->bands)
    for (const RoomWalk& w : band.walks) used.insert(w.walk.get());
  // Presets are compared by address, so this relies on Load handing out the same object whenever
  // it is asked for the same path.
  for (const char* preset : {"big_cave_walk.json", "room_walk.json", "tight_room_walk.json"})
    EXPECT_TRUE(used.count(SimpleRandomWalkSO::Load(DungeonDataPath(preset)).get())) << preset;
}

TEST_F(DungeonTest, DressingAFloorTakesItsBandsTilesAndWalks) {
  const auto bands = DepthBands::Game();
  ASSERT_TRUE(bands);
  for (std::size_t i = 0; i < bands->bands.size(); ++i) {
    // Lands three floors into band i; with ten floors to a band that is 3, 13, 23 and so on.
    const float floor = static_cast<float>(i * bands->floorsPerBand) + 3.0f;
    const DepthBand* band = LoopFloor::Dress(d, floor);
    // Compared by address: the returned band must be the very entry in the shared list, not an
    // equal copy.
    ASSERT_EQ(band, &bands->bands[i]);
    EXPECT_EQ(d.visualizer->floorTile, band->tiles->Array("floorTile"));
    ASSERT_EQ(d.generator->roomWalks.size(), band->walks.size());
    for (std::size_t w = 0; w < band->walks.size(); ++w) EXPECT_EQ(d.generator->roomWalks[w].walk, band->walks[w].walk);
  }
}

// Two presets that no room could confuse: a single cell, and a walk that always leaves its start.
TEST_F(DungeonTest, EachRoomGrowsWithAPresetDrawnByWeightAndTheSameSeedGivesTheSameFloor) {
  auto dot = std::make_shared<SimpleRandomWalkSO>();
  dot->iterations = 1;
  dot->walkLength = 0;
  auto cave = std::make_shared<SimpleRandomWalkSO>();
  cave->iterations = 8;
  cave->walkLength = 8;
  d.generator->randomWalkRooms = true;
  d.generator->dungeonWidth = d.generator->dungeonHeight = 64;
  d.generator->minRoomWidth = d.generator->minRoomHeight = 8;
  // Weights 1 and 3 make a total of 4, so one room in four should be a single cell.
  d.generator->roomWalks = {{dot, 1}, {cave, 3}};

  // Seeds, builds and returns the floor size of each room in order. That list stands for the whole
  // floor when two builds are compared.
  const auto build = [&](std::uint64_t seed) {
    engine::Random::Seed(seed);
    d.generator->GenerateDungeon();
    std::vector<std::size_t> sizes;
    for (const auto& room : *d.dungeonData->Rooms) sizes.push_back(room->FloorTiles().size());
    return sizes;
  };
  int dots = 0, caves = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const std::vector<std::size_t> sizes = build(seed);
    // The size tells which preset was drawn, as only the first can leave a room with exactly one
    // cell.
    for (std::size_t n : sizes) (n == 1 ? dots : caves) += 1;
    // The second build runs on the same generator, so it also shows that nothing left over from
    // the first changes the result.
    EXPECT_EQ(build(seed), sizes) << "seed " << seed;
  }
  EXPECT_GT(dots, 0);
  // The expected ratio is 3, and asking only for more than 2 leaves room for chance.
  EXPECT_GT(caves, 2 * dots);  // three to one, give or take the luck of 20 floors
}

TEST(DepthBands, ABrokenBandsFileIsReportedWithTheFieldAndGivesNoBands) {
  // A band with nothing wrong in it. It makes floorsPerBand the single fault in one case and
  // serves as the accepted file at the end.
  const std::string good =
      R"({"tiles": "tiles.json", "art": "crypt", "music": "crypt", "name": "crypt",
          "walks": [{"preset": "room_walk.json", "weight": 1}]})";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {R"({"bands": []})", "\"bands\" must be a list of one band or more"},
      {R"({"floorsPerBand": 0, "bands": [)" + good + "]}", "\"floorsPerBand\" must be a whole number"},
      {R"({"bands": [{"name": "x", "music": "x", "tiles": "tiles.json", "art": "lava", "walks": []}]})",
       "\"bands[0].art\" must be one of"},
      {R"({"bands": [{"name": "x", "music": "x", "tiles": "no_such_tiles.json", "art": "ice"}]})",
       "names a tile set that could not be loaded: no_such_tiles.json"},
      {R"({"bands": [{"name": "x", "music": "x", "tiles": "tiles.json", "art": "ice", "walks": [{"preset": "nope.json"}]}]})",
       "\"bands[0].walks[0]\" names a walk preset that could not be loaded"},
      {R"({"bands": [{"name": "x", "music": "x", "tiles": "tiles.json", "art": "ice",
                      "walks": [{"preset": "room_walk.json", "weight": 0}]}]})",
       "\"bands[0].walks[0].weight\" must be a whole number from 1 to 1000"},
      {R"({"bands": [{"name": "x", "music": "x", "tiles": "tiles.json", "art": "ice", "ambient": "grey",
                      "walks": [{"preset": "room_walk.json"}]}]})",
       "\"bands[0].ambient\" must be a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case, so the last error read below cannot come from an earlier one.
    engine::LogCapture log;
    EXPECT_EQ(DepthBands::FromJson(nlohmann::json::parse(c.text), "depths.json"), nullptr);
    // The band's own line (a file it names also has the loader's own line before it).
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Stops here when nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(c.says), std::string::npos) << errors.back();
    // The name passed to FromJson must appear in the message, so that a reader knows which file to
    // open.
    EXPECT_NE(errors.back().find("depths.json"), std::string::npos) << errors.back();
  }
  engine::LogCapture log;
  const auto bands = DepthBands::FromJson(nlohmann::json::parse(R"({"bands": [)" + good + "]}"), "depths.json");
  ASSERT_TRUE(bands);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
  // The accepted text does not give floorsPerBand, so 10 is the default.
  EXPECT_EQ(bands->floorsPerBand, 10);
}

}  // namespace
