/*
 * Checks a tile layer as a sparse map from whole-number cells to tiles, which are told apart by
 * address. The fixture gives each of its tests a new layer in a new engine, and the tests paint,
 * repaint and clear cells and read them back singly or as the ordered list of filled ones. Around
 * that they check the change counter and the conversion between world points and cells. The later
 * tests aim at the index behind the look-ups, with many cells, cells far apart and a layer emptied
 * and filled again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/api.h"
#include "engine/object/tilemap.h"
#include "support/engine_fixture.h"

namespace {

class TileLayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    layer = engine::CreateGameObject("Layer")->AddComponent<engine::TileLayer>();
  }
  std::vector<glm::ivec2> Order() const {
    std::vector<glm::ivec2> out;
    for (const auto& c : layer->filledCells()) out.push_back(c.cell);
    return out;
  }
  // The game object owns the layer, so this is a plain pointer that a test may point at another
  // layer. The tiles live in the fixture because the layer hands back their addresses.
  engine::TileLayer* layer = nullptr;
  engine::Tile stone{.name = "stone"}, moss{.name = "moss"};
};

TEST_F(TileLayerTest, KeepsFirstPaintOrderAndDropsClearedCells) {
  layer->SetTile({2, 0}, &stone);
  layer->SetTile({-1, -1}, &stone);
  layer->SetTile({5, 5}, &stone);
  layer->SetTile({2, 0}, &moss);  // repainting keeps the place
  EXPECT_EQ(Order(), (std::vector<glm::ivec2>{{2, 0}, {-1, -1}, {5, 5}}));
  EXPECT_EQ(layer->GetTile({2, 0}), &moss);
  // Painting with null clears the cell. It leaves the list, and the cells around it keep their
  // order.
  layer->SetTile({-1, -1}, nullptr);
  EXPECT_EQ(Order(), (std::vector<glm::ivec2>{{2, 0}, {5, 5}}));
  EXPECT_FALSE(layer->HasTile({-1, -1}));
  EXPECT_EQ(layer->GetTile({5, 5}), &stone);
  layer->ClearAllTiles();
  EXPECT_EQ(layer->tileCount(), 0u);
  EXPECT_EQ(layer->GetTile({2, 0}), nullptr);
}

TEST_F(TileLayerTest, VersionMovesOnEveryChangeAndOnlyThen) {
  struct Step {
    glm::ivec2 cell;
    const engine::Tile* tile;
    bool changes;
  };
  // The steps build on each other, so their order matters: the second paints the tile already
  // there, the fourth clears a cell that was empty, and the last clears one emptied just before.
  // Those three must leave the version alone.
  const Step steps[] = {{{0, 0}, &stone, true},   {{0, 0}, &stone, false}, {{0, 0}, &moss, true},
                        {{1, 0}, nullptr, false}, {{0, 0}, nullptr, true}, {{0, 0}, nullptr, false}};
  for (const Step& s : steps) {
    const auto before = layer->version();
    layer->SetTile(s.cell, s.tile);
    EXPECT_EQ(layer->version() != before, s.changes);
  }
  layer->SetTile({3, 3}, &stone);
  const auto before = layer->version();
  layer->ClearAllTiles();
  EXPECT_NE(layer->version(), before);
}

TEST_F(TileLayerTest, WorldPointsMapToCellsRelativeToTheLayer) {
  layer->transform().SetPosition({10.0f, -2.0f, 0.0f});
  EXPECT_EQ(layer->WorldToCell({10.0f, -2.0f, 0.0f}), glm::ivec2(0, 0));
  // Relative to the layer at (10, -2) this is (0.99, 0.99), still cell (0, 0), and z is ignored.
  // The next point lies at (-0.5, -0.5), which must round down to -1; cutting off the fraction
  // would give 0.
  EXPECT_EQ(layer->WorldToCell({10.99f, -1.01f, 5.0f}), glm::ivec2(0, 0));
  EXPECT_EQ(layer->WorldToCell({9.5f, -2.5f, 0.0f}), glm::ivec2(-1, -1));
  EXPECT_EQ(layer->CellToWorld({-1, 3}), glm::vec3(9.0f, 1.0f, 0.0f));
  EXPECT_EQ(layer->GetCellCenterWorld({-1, 3}), glm::vec3(9.5f, 1.5f, 0.0f));
  for (glm::ivec2 c : {glm::ivec2(0, 0), glm::ivec2(-7, 4), glm::ivec2(300, -300)})
    EXPECT_EQ(layer->WorldToCell(layer->GetCellCenterWorld(c)), c);
}

TEST(TileLayerCells, FloorToIntRoundsDownLikeFloorOnBothSidesOfZero) {
  // A plain cast rounds -0.25 to 0 where floor gives -1, while -3 must stay -3. The large values
  // have no fraction left in a float, and 2.0e9 still fits an int.
  for (float v : {0.0f, -0.0f, 0.25f, -0.25f, 0.999999f, -0.999999f, 1.0f, -1.0f, 2.5f, -2.5f, -3.0f, 1e-30f, -1e-30f,
                  16777216.0f, -16777217.0f, 123456.7f, -123456.7f, 2.0e9f, -2.0e9f})
    EXPECT_EQ(engine::TileLayer::FloorToInt(v), static_cast<int>(std::floor(v))) << v;
}

TEST_F(TileLayerTest, ManyCellsStayIndexedAfterSingleClears) {
  // Fills a block 50 wide and 40 high. Clearing every seventh cell from 0 to 1995 removes 286,
  // which leaves 1714.
  for (int i = 0; i < 2000; ++i) layer->SetTile({i % 50, i / 50}, &stone);
  for (int i = 0; i < 2000; i += 7) layer->SetTile({i % 50, i / 50}, nullptr);
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(layer->HasTile({i % 50, i / 50}), i % 7 != 0) << i;
  EXPECT_EQ(layer->tileCount(), 2000u - 286u);
}

// A layer writes its cells' places only when a cell is painted twice or looked up: every way there must find
// the right tile, on a grid and (cells far apart) on the hash table, also after the layer was emptied and painted
// anew with other cells.
TEST_F(TileLayerTest, LookUpsAfterPaintingOnceFindTheRightTiles) {
  engine::Tile tiles[3] = {{.name = "a"}, {.name = "b"}, {.name = "c"}};
  for (int spread : {1, 3000000}) {
    layer = engine::CreateGameObject("Layer")->AddComponent<engine::TileLayer>();
    // Cell i in rows of 40, moved right by shift and then stretched. Even the farthest, column 46
    // at 3000000 apiece, is 138000000 and fits an int.
    const auto cellOf = [&](int i, int shift) { return glm::ivec2((i % 40 + shift) * spread, (i / 40) * spread); };
    for (int shift : {0, 7}) {  // the second round reuses the emptied index with other cells
      layer->ClearAllTiles();
      for (int i = 0; i < 1200; ++i) layer->SetTile(cellOf(i, shift), &tiles[i % 3]);
      EXPECT_TRUE(layer->HasTile(cellOf(5, shift)));
      // Cell 5 is in the bottom row, so the place one step below it was not painted in either
      // round.
      EXPECT_FALSE(layer->HasTile(cellOf(5, shift) + glm::ivec2(0, -spread)));
      // Cell 10 held tiles[1], as 10 % 3 is 1, so the repaint shows as a change of tile. It adds
      // no cell, and cell 1200 then opens a new row, which makes 1201.
      layer->SetTile(cellOf(10, shift), &tiles[0]);    // painted twice: the place is looked up
      layer->SetTile(cellOf(1200, shift), &tiles[2]);  // a new cell after that
      ASSERT_EQ(layer->tileCount(), 1201u) << spread;
      for (int i = 0; i <= 1200; ++i) {
        const engine::Tile* want = i == 10 ? &tiles[0] : i == 1200 ? &tiles[2] : &tiles[i % 3];
        ASSERT_EQ(layer->GetTile(cellOf(i, shift)), want) << spread << " " << i;
        ASSERT_EQ(layer->filledCells()[static_cast<std::size_t>(i)].cell, cellOf(i, shift));
      }
    }
    layer->ClearAllTiles();
    for (int i = 0; i < 300; ++i) layer->SetTile(cellOf(i, 0), &tiles[0]);
    EXPECT_EQ(layer->GetTile(cellOf(299, 0)), &tiles[0]);  // looked up straight after painting once
    // The cell after the cleared one in paint order is checked too, since removing an entry must
    // not leave its neighbours' look-ups pointing at the wrong place.
    layer->SetTile(cellOf(3, 0), nullptr);
    EXPECT_EQ(layer->GetTile(cellOf(3, 0)), nullptr);
    EXPECT_EQ(layer->GetTile(cellOf(4, 0)), &tiles[0]);
    EXPECT_EQ(layer->tileCount(), 299u);
  }
}

}  // namespace
