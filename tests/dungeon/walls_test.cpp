/*
 * Follows walls from finding them beside the floor, through the neighbour mask that picks their
 * shape, to the tile painted on a layer. CreateWalls does the whole path; CreateBasicWall and
 * CreateCornerWalls take ready wall cells, and the visualizer's single-wall calls take the mask
 * itself as text. Top walls go to the upWall layer and other shapes to the wall layer, and the
 * room extractor records the painted cells of each in its own set. WallsAsWritten is the plain
 * form of the wall search, compared with the real one over many random caves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dungeon/direction2d.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "dungeon/room_data_extractor.h"
#include "dungeon/wall_generator.h"
#include "dungeon/wall_types_helper.h"
#include "dungeon_fixture.h"
#include "engine/object/api.h"

namespace {

using dungeon_testing::DungeonTest;
using dungeon_testing::TileName;

// The mask sets as the design tables give them in decimal, written out independently of the binary source.
TEST(WallTypesHelper, MaskSetsHoldExactlyTheDesignedMasks) {
  struct Case {
    const char* name;
    // A reference, so the checks look at the helper's own set and not at a copy.
    const WallMaskSet& set;
    std::vector<int> masks;
  };
  // Basic masks have four bits, up, right, down and left from the highest: floor above is 8, right
  // 4, below 2, left 1. Corner masks have eight, clockwise from up at 128 to up-left at 1. The
  // five basic shapes must stay first, since the loops below split the table at index 5.
  const Case cases[] = {
      {"wallTop", WallTypesHelper::wallTop, {15, 6, 3, 2, 10, 12, 14, 11, 7}},
      {"wallSideLeft", WallTypesHelper::wallSideLeft, {4}},
      {"wallSideRight", WallTypesHelper::wallSideRight, {1}},
      {"wallBottm", WallTypesHelper::wallBottm, {8}},
      {"wallFull", WallTypesHelper::wallFull, {13, 5, 9}},
      {"wallInnerCornerDownLeft",
       WallTypesHelper::wallInnerCornerDownLeft,
       {241, 224, 240, 225, 160, 81, 209, 97, 208, 113, 17, 177, 161, 144, 49, 176, 33, 145}},
      {"wallInnerCornerDownRight",
       WallTypesHelper::wallInnerCornerDownRight,
       {199, 195, 131, 135, 130, 69, 197, 67, 133, 71, 68, 198, 194, 132, 70, 134, 196, 66}},
      {"wallDiagonalCornerDownLeft", WallTypesHelper::wallDiagonalCornerDownLeft, {64}},
      {"wallDiagonalCornerDownRight", WallTypesHelper::wallDiagonalCornerDownRight, {1}},
      {"wallDiagonalCornerUpLeft", WallTypesHelper::wallDiagonalCornerUpLeft, {16, 80}},
      {"wallDiagonalCornerUpRight", WallTypesHelper::wallDiagonalCornerUpRight, {4, 5}},
      {"wallFullEightDirections",
       WallTypesHelper::wallFullEightDirections,
       {20,  228, 147, 116, 23,  22,  52, 21,  84, 18, 36, 19, 100, 151, 244, 150,
        180, 229, 211, 245, 215, 117, 87, 101, 83, 82, 37, 53, 86,  213, 212, 149}},
      {"wallBottmEightDirections", WallTypesHelper::wallBottmEightDirections, {65}},
  };
  for (const Case& c : cases) {
    // The sizes match and every listed mask is found, so the set holds no mask beyond the list.
    EXPECT_EQ(c.set.count(), c.masks.size()) << c.name;
    for (int m : c.masks) EXPECT_TRUE(c.set.Contains(m)) << c.name << " lacks " << m;
  }
  // The basic shapes cover 1..15 once each; the corner shapes never share a mask.
  for (int m = 1; m < 16; ++m) {
    int holders = 0;
    // Basic and corner shapes are counted apart because the same number means different neighbours
    // in each: 1 is floor to the left in a basic mask and floor up-left in a corner mask.
    for (std::size_t i = 0; i < 5; ++i) holders += cases[i].set.Contains(m);
    EXPECT_EQ(holders, 1) << m;
  }
  for (int m = 0; m < 256; ++m) {
    int holders = 0;
    // Zero holders is allowed here, as some masks have no corner shape; 24 (00011000) is one.
    for (std::size_t i = 5; i < std::size(cases); ++i) holders += cases[i].set.Contains(m);
    EXPECT_LE(holders, 1) << m;
  }
}

// A cave of a few unioned walks, with holes and pillars, as the wall finder meets them.
CellSet Cave(std::uint64_t seed) {
  engine::Random::Seed(seed);
  CellSet floor;
  // The start can lie on either side of zero, so negative coordinates are covered too.
  glm::ivec2 at{engine::Random::Range(-50, 50), engine::Random::Range(-50, 50)};
  for (int walk = 0; walk < 12; ++walk) {
    ProceduralGenerationAlgorithms::SimpleRandomWalkInto(floor, at, 25);
    // The next walk starts on a cell that is already floor, which keeps the cave in one piece.
    // Twelve walks of 25 steps give at most 1 + 12 * 25 = 301 cells.
    at = floor[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(floor.size())))];
  }
  return floor;
}

// The wall rule as it reads: every floor cell in order, every direction in order, each non-floor cell once.
CellSet WallsAsWritten(const CellSet& floor, const std::vector<glm::ivec2>& directions) {
  CellSet walls;
  for (glm::ivec2 cell : floor)
    for (glm::ivec2 d : directions)
      if (!floor.Contains(cell + d)) walls.Add(cell + d);
  return walls;
}

TEST(WallGenerator, FindsTheWallsTheRuleNamesOverManyCaves) {
  // The first three are the direction lists of Direction2D. The others are made up, so that
  // repeats, long steps, more than eight directions and an empty list must follow the same rule.
  const std::vector<std::pair<const char*, std::vector<glm::ivec2>>> lists = {
      {"cardinal", {Direction2D::cardinalDirectionsList.begin(), Direction2D::cardinalDirectionsList.end()}},
      {"diagonal", {Direction2D::diagonalDirectionsList.begin(), Direction2D::diagonalDirectionsList.end()}},
      {"eight", {Direction2D::eightDirectionsList.begin(), Direction2D::eightDirectionsList.end()}},
      {"two cells off, with repeats", {{0, 2}, {-2, -1}, {0, 2}, {1, 0}}},
      {"further than the floor grid reaches", {{0, 40}, {-17, 3}, {1, 1}}},
      {"nine directions", {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {2, 2}}},
      {"none", {}},
  };
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    const CellSet floor = Cave(seed);
    for (const auto& [name, directions] : lists)
      ASSERT_EQ(WallGenerator::FindWallsInDirections(floor, directions), WallsAsWritten(floor, directions))
          << name << ", seed " << seed;
  }
  // Without floor there is nothing to stand beside, so no walls are found.
  EXPECT_TRUE(WallGenerator::FindWallsInDirections(CellSet{}, lists[0].second).empty());
}

TEST_F(DungeonTest, WallsHandedInAnywhereGetTheMaskTheirNeighboursGive) {
  // Beside the floor, on its far side, and far away from it: a far cell sees no floor (and gets no tile).
  const CellSet floor{{0, 0}, {1, 0}, {5, 5}};
  // (0, 1) has floor below, mask 0010 or 2, a top wall. (2, 0) has floor to its left, mask 1, the
  // right side. (5, 4) has floor above, mask 8, the bottom.
  WallGenerator::CreateBasicWall(*d.visualizer, CellSet{{0, 1}, {2, 0}, {5, 4}, {500, -300}}, floor);
  // (-1, -1) sees floor only up-right, the second of the eight bits, so its mask is 64. (6, 6)
  // sees it only down-left, so its mask is 4.
  WallGenerator::CreateCornerWalls(*d.visualizer, CellSet{{-1, -1}, {6, 6}, {-400, 900}}, floor);
  EXPECT_EQ(TileName(*d.upWall, {0, 1}), "wallTop");
  EXPECT_EQ(TileName(*d.wall, {2, 0}), "wallSideRight");
  EXPECT_EQ(TileName(*d.wall, {5, 4}), "wallBottom");
  EXPECT_EQ(TileName(*d.wall, {-1, -1}), "wallDiagonalCornerDownLeft");
  EXPECT_EQ(TileName(*d.wall, {6, 6}), "wallDiagonalCornerUpRight");
  EXPECT_FALSE(d.wall->HasTile({500, -300}));
  EXPECT_FALSE(d.wall->HasTile({-400, 900}));
}

TEST_F(DungeonTest, ASingleFloorCellGetsEightShapedWalls) {
  WallGenerator::CreateWalls(CellSet{{0, 0}}, *d.visualizer);
  struct Case {
    glm::ivec2 cell;
    const char* upWall;
    const char* wall;
  };
  // The painter's tile names are spelled differently from some mask sets: wallSiderLeft and
  // wallBottom here, wallSideLeft and wallBottm there.
  const Case cases[] = {
      {{0, 1}, "wallTop", ""},
      {{1, 0}, "", "wallSideRight"},
      {{0, -1}, "", "wallBottom"},
      {{-1, 0}, "", "wallSiderLeft"},
      {{1, 1}, "", "wallDiagonalCornerUpRight"},
      {{1, -1}, "", "wallDiagonalCornerDownRight"},
      {{-1, -1}, "", "wallDiagonalCornerDownLeft"},
      {{-1, 1}, "", "wallDiagonalCornerUpLeft"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileName(*d.upWall, c.cell), c.upWall) << c.cell.x << "," << c.cell.y;
    EXPECT_EQ(TileName(*d.wall, c.cell), c.wall) << c.cell.x << "," << c.cell.y;
  }
  // One top wall and seven other walls make up the eight cells around the floor cell.
  EXPECT_EQ(d.upWall->tileCount(), 1u);
  EXPECT_EQ(d.wall->tileCount(), 7u);
  // (0, 1) is recorded here alone; allWallPosition below lists the cells painted on the wall
  // layer.
  EXPECT_EQ(d.roomDataExtractor->upWallPosition.cells(), (std::vector<glm::ivec2>{{0, 1}}));
  // Basic walls in floor-neighbour order, then the corners.
  EXPECT_EQ(d.roomDataExtractor->allWallPosition.cells(),
            (std::vector<glm::ivec2>{{1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}));
}

TEST_F(DungeonTest, ACornerMaskOfNoShapeLeavesTheTopWallAlone) {
  // Above the left cell: diagonal to the right cell too, but mask 00011000 is no corner shape.
  WallGenerator::CreateWalls(CellSet{{0, 0}, {1, 0}}, *d.visualizer);
  // The basic mask of (0, 1) sees only the floor below it, 0010, and that is enough for a top
  // wall.
  EXPECT_EQ(TileName(*d.upWall, {0, 1}), "wallTop");
  EXPECT_FALSE(d.wall->HasTile({0, 1}));
  EXPECT_FALSE(d.roomDataExtractor->allWallPosition.Contains({0, 1}));
}

TEST_F(DungeonTest, ATopWallCellCanAlsoCarryACornerWall) {
  // Cell (0,1) has floor above and to the right: basic mask 1100, a top wall. Its corner mask 10110000 (up,
  // right, down-right) is an inner corner, which goes on the wall layer beside the top wall.
  WallGenerator::CreateWalls(CellSet{{1, 0}, {1, 1}, {0, 2}}, *d.visualizer);
  EXPECT_EQ(TileName(*d.upWall, {0, 1}), "wallTop");
  // 10110000 is 128 + 32 + 16 = 176, one of the masks of wallInnerCornerDownLeft.
  EXPECT_EQ(TileName(*d.wall, {0, 1}), "wallInnerCornerDownLeft");
  EXPECT_TRUE(d.roomDataExtractor->upWallPosition.Contains({0, 1}));
  EXPECT_TRUE(d.roomDataExtractor->allWallPosition.Contains({0, 1}));
}

TEST_F(DungeonTest, MaskTextsReadFirstNeighbourFirst) {
  // The text is read as a binary number with the upper neighbour leftmost, so "0010" is 2 and
  // "0100" is 4.
  d.visualizer->PaintSingleBasicWall({0, 0}, "0010");       // floor below: a top wall
  d.visualizer->PaintSingleBasicWall({1, 0}, "0100");       // floor to the right: the left side
  d.visualizer->PaintSingleCornerWall({2, 0}, "00000100");  // floor down-left only
  d.visualizer->PaintSingleCornerWall({3, 0}, "00011000");  // no corner shape
  EXPECT_EQ(TileName(*d.upWall, {0, 0}), "wallTop");
  EXPECT_EQ(TileName(*d.wall, {1, 0}), "wallSiderLeft");
  EXPECT_EQ(TileName(*d.wall, {2, 0}), "wallDiagonalCornerUpRight");
  EXPECT_FALSE(d.wall->HasTile({3, 0}));
}

TEST_F(DungeonTest, WallVariantZeroIsChosenFourTimesInFivePlusItsShare) {
  std::vector<engine::Tile> variants(4);
  // The array holds pointers into variants, which must therefore neither be resized nor go away
  // while it is used.
  TileArray array;
  for (auto& t : variants) array.push_back(&t);
  std::map<const engine::Tile*, int> picks;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    // Each draw paints a cell of its own, so the tile read back is the one just chosen.
    d.visualizer->PaintWallSingleTile(*d.wall, array, {i, 0});
    ++picks[d.wall->GetTile({i, 0})];
  }
  // 0.8 + 0.2 / 4 = 0.85 for the plain variant, 0.05 for each other one.
  EXPECT_NEAR(picks[array[0]] / double(draws), 0.85, 0.015);
  for (std::size_t v = 1; v < 4; ++v) EXPECT_NEAR(picks[array[v]] / double(draws), 0.05, 0.01);
}

TEST_F(DungeonTest, EmptyTileArraysPaintNothing) {
  // The arrays are emptied before anything is painted, as they are read at painting time.
  d.visualizer->wallTop.clear();
  d.visualizer->floorTile.clear();
  d.visualizer->PaintFloorTiles(CellSet{{0, 0}});
  WallGenerator::CreateWalls(CellSet{{0, 0}}, *d.visualizer);
  EXPECT_EQ(d.floor->tileCount(), 0u);
  EXPECT_EQ(d.upWall->tileCount(), 0u);
  // A top wall without a tile is not recorded as a wall position either.
  EXPECT_TRUE(d.roomDataExtractor->upWallPosition.empty());
  // An empty array affects only its own shape; the other seven walls are still painted.
  EXPECT_EQ(d.wall->tileCount(), 7u);
}

TEST_F(DungeonTest, PaintingFollowsTheLayerPosition) {
  d.floor->transform().SetPosition({10.0f, -3.0f, 0.0f});
  d.visualizer->PaintFloorTiles(CellSet{{12, 0}});
  // Cells are given in world terms and stored relative to the layer: (12, 0) - (10, -3) = (2, 3).
  EXPECT_TRUE(d.floor->HasTile({2, 3}));
}

TEST_F(DungeonTest, ClearLeavesTheTopWallLayer) {
  WallGenerator::CreateWalls(CellSet{{0, 0}}, *d.visualizer);
  d.visualizer->PaintFloorTiles(CellSet{{0, 0}});
  d.visualizer->PaintCorridorTilemapTiles(CellSet{{0, 0}});
  d.visualizer->Clear();
  // Counts cannot be negative, so a sum of zero means that each of the three layers is empty.
  EXPECT_EQ(d.floor->tileCount() + d.corridor->tileCount() + d.wall->tileCount(), 0u);
  EXPECT_EQ(d.upWall->tileCount(), 1u);
}

}  // namespace
