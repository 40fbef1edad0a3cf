/*
 * Checks that a set of grid cells answers membership, position and neighbour questions correctly
 * while listing its cells in the order they were first added, and that a map keyed by cells keeps
 * that order too. Most tests hold the set against a second record built beside it: a plain list of
 * the added cells, a std::set, or another CellSet filled one cell at a time. The inputs range from
 * a few cells to thousands, dense or far apart and on both sides of the origin, so that the
 * answers are compared however the set stores them.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include <glm/common.hpp>

#include "dungeon/cell_set.h"

namespace {

std::vector<glm::ivec2> Cells(const CellSet& s) { return s.cells(); }

TEST(CellSet, EnumeratesInFirstInsertionOrderAndIgnoresRepeats) {
  CellSet s;
  EXPECT_TRUE(s.Add({2, 0}));
  EXPECT_TRUE(s.Add({-1, 5}));
  EXPECT_FALSE(s.Add({2, 0}));
  EXPECT_TRUE(s.Add({0, 0}));
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{2, 0}, {-1, 5}, {0, 0}}));
  // The repeated (2, 0) took no place of its own, so (0, 0) is third and has index 2.
  EXPECT_EQ(s.IndexOf({0, 0}), 2);
  EXPECT_EQ(s.IndexOf({9, 9}), -1);
}

TEST(CellSet, RemovalKeepsTheOrderOfTheRest) {
  CellSet s{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  // (7, 7) is not in the set and must simply be passed over.
  s.ExceptWith(CellSet{{1, 0}, {3, 0}, {7, 7}});
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{0, 0}, {2, 0}, {4, 0}}));
  EXPECT_TRUE(s.Remove({0, 0}));
  EXPECT_FALSE(s.Remove({0, 0}));
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{2, 0}, {4, 0}}));
  EXPECT_FALSE(s.Contains({1, 0}));
  EXPECT_TRUE(s.Contains({4, 0}));
  // It began at index 4; the three cells removed before it bring it down to 1.
  EXPECT_EQ(s.IndexOf({4, 0}), 1);
  // A removed cell added again goes to the end.
  s.Add({0, 0});
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{2, 0}, {4, 0}, {0, 0}}));
}

TEST(CellSet, KeepsMembershipRightWhileGrowingOverNegativeAndLargeCells) {
  CellSet s;
  std::vector<glm::ivec2> added;
  // 100 columns of 81 cells, 8100 in all, spread over a tall range so that the set has to grow
  // many times.
  for (int x = -150; x < 150; x += 3)
    for (int y = -40000; y < 40000; y += 997) {
      s.Add({x, y});
      added.push_back({x, y});
    }
  ASSERT_EQ(s.size(), added.size());
  EXPECT_EQ(Cells(s), added);
  for (std::size_t i = 0; i < added.size(); i += 37) {
    EXPECT_TRUE(s.Contains(added[i]));
    // Columns are 3 apart, so the cell to the right of a held one is never held.
    EXPECT_FALSE(s.Contains(added[i] + glm::ivec2(1, 0)));
    EXPECT_EQ(s.IndexOf(added[i]), static_cast<std::ptrdiff_t>(i));
  }
  // Positions stay right for cells added after the first look-up.
  s.Add({7, 7});
  // The x values added above are all multiples of 3, so (7, 7) is new and takes the next index,
  // the old size.
  EXPECT_EQ(s.IndexOf({7, 7}), static_cast<std::ptrdiff_t>(added.size()));
}

TEST(CellSet, GrowsItsBoxInEveryDirection) {
  // A square spiral from the origin outwards reaches past every side of the box again and again.
  CellSet s;
  glm::ivec2 c{0, 0}, dir{1, 0};
  std::vector<glm::ivec2> added;
  // Two legs of each length with a left turn after each, (1, 0) to (0, 1) and so on, never meet an
  // earlier cell. That is why each Add must report true.
  for (int run = 1; run < 120; ++run)
    for (int twice = 0; twice < 2; ++twice, dir = glm::ivec2(-dir.y, dir.x))
      for (int i = 0; i < run; ++i, c += dir) {
        ASSERT_TRUE(s.Add(c));
        added.push_back(c);
      }
  std::set<std::pair<int, int>> truth;
  glm::ivec2 lo(0), hi(0);
  for (glm::ivec2 a : added) {
    truth.insert({a.x, a.y});
    lo = glm::min(lo, a);
    hi = glm::max(hi, a);
  }
  // The margin of two cells also asks about cells just outside the spiral, where the answer must
  // be no.
  for (int x = lo.x - 2; x <= hi.x + 2; ++x)
    for (int y = lo.y - 2; y <= hi.y + 2; ++y) ASSERT_EQ(s.Contains({x, y}), truth.count({x, y}) == 1) << x << "," << y;
  EXPECT_EQ(s.cells(), added);
  EXPECT_EQ(s.IndexOf(added[5000]), 5000);
}

// Adding a run of cells at once must give what adding them one by one gives, whatever state the set is in.
TEST(CellSet, AddingARunGivesWhatAddingItsCellsInTurnGives) {
  // A walk-like run: repeats within itself and of cells already held, and cells on both sides of the origin.
  std::vector<glm::ivec2> run;
  glm::ivec2 c{0, 0};
  const glm::ivec2 steps[] = {{1, 0}, {0, 1}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}, {1, 0}};
  // Multiplying by 7 modulo 9 visits all nine steps in a mixed order. The walk begins (1, 0), (2,
  // 0), (2, -1), (1, -1), (1, 0), so the fifth cell is already a repeat.
  for (int i = 0; i < 40; ++i) run.push_back(c += steps[(i * 7) % 9]);
  struct Start {
    const char* what;
    void (*prepare)(CellSet&);
  };
  const Start starts[] = {
      {"empty", [](CellSet&) {}},
      {"small, unindexed",
       [](CellSet& s) {
         s.Add({0, 0}), s.Add({1, 0});
       }},
      {"reserved round the run",
       [](CellSet& s) {
         s.ReserveBox({-40, -40}, {40, 40});
       }},
      {"reserved too small",
       [](CellSet& s) {
         // The run leaves this box at its second cell, (2, 0).
         s.ReserveBox({0, 0}, {1, 1});
       }},
      {"positioned",
       [](CellSet& s) {
         for (int x = 0; x < 30; ++x) s.Add({x, 2});
         // The result is not needed. Asking for a position before the run makes the set keep
         // positions right while the run is added.
         s.IndexOf({3, 2});
       }},
      {"holding some",
       [](CellSet& s) {
         s.ReserveBox({-40, -40}, {40, 40});
         for (int x = -5; x < 30; x += 2) s.Add({x, 1});
       }},
  };
  for (const Start& start : starts) {
    CellSet one, all;
    start.prepare(one);
    start.prepare(all);
    for (glm::ivec2 cell : run) one.Add(cell);
    all.AddAll(run);
    EXPECT_EQ(all.cells(), one.cells()) << start.what;
    EXPECT_EQ(all.size(), one.size()) << start.what;
    for (int x = -12; x <= 32; ++x)
      for (int y = -12; y <= 12; ++y) ASSERT_EQ(all.Contains({x, y}), one.Contains({x, y})) << start.what;
    for (glm::ivec2 cell : run) ASSERT_EQ(all.IndexOf(cell), one.IndexOf(cell)) << start.what;
    all.Add({100, 100});
    // The extra cell went only into one of the two sets, so the other's size is still the index it
    // must have got.
    EXPECT_EQ(all.IndexOf({100, 100}), static_cast<std::ptrdiff_t>(one.size())) << start.what;
  }
}

TEST(CellSet, NeighbourBitsAreTheFourMembershipTests) {
  // Small sets, a dense box with cells on its edges, and scattered cells that switch the set to hashing.
  std::vector<CellSet> sets(3);
  sets[0] = CellSet{{0, 0}, {0, 1}, {-1, 0}};
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 9; ++y)
      if ((x * 5 + y * 3) % 7 < 4) sets[1].Add({x, y});
  for (int i = 0; i < 60; ++i) sets[2].Add({i * 40000 - 1200000, (i % 3) - 1});
  // Where the first loop put a cell on row 0, this one lies directly to its right, so the
  // scattered set has some neighbours to find.
  for (int i = 0; i < 60; ++i) sets[2].Add({i * 40000 - 1200000 + 1, 0});
  for (std::size_t k = 0; k < sets.size(); ++k) {
    const CellSet& s = sets[k];
    std::vector<glm::ivec2> asked;
    for (int x = -3; x <= 22; ++x)
      for (int y = -3; y <= 11; ++y) asked.push_back({x, y});
    for (glm::ivec2 cell : s) asked.push_back(cell);
    for (glm::ivec2 cell : asked) {
      // Bit 0 is the cell above, bit 1 right, bit 2 below, bit 3 left. In the first set (0, 0) has
      // (0, 1) above and (-1, 0) to the left, which gives 1 + 8 = 9.
      const unsigned expected =
          unsigned(s.Contains(cell + glm::ivec2(0, 1))) | unsigned(s.Contains(cell + glm::ivec2(1, 0))) << 1 |
          unsigned(s.Contains(cell + glm::ivec2(0, -1))) << 2 | unsigned(s.Contains(cell + glm::ivec2(-1, 0))) << 3;
      ASSERT_EQ(s.Neighbours4(cell), expected) << "set " << k << " at " << cell.x << "," << cell.y;
    }
  }
}

TEST(OrderedCellMap, ReplacingAValueKeepsTheKeyInPlace) {
  OrderedCellMap<int> m;
  EXPECT_TRUE(m.TryAdd({1, 1}, 10));
  EXPECT_TRUE(m.TryAdd({0, 0}, 20));
  EXPECT_FALSE(m.TryAdd({1, 1}, 99));
  // Set overwrites the value where the refused TryAdd left 10 in place. Neither moves the key.
  m.Set({1, 1}, 30);
  EXPECT_EQ(*m.Find({1, 1}), 30);
  EXPECT_EQ(m.Find({5, 5}), nullptr);
  EXPECT_EQ(m.keys().cells(), (std::vector<glm::ivec2>{{1, 1}, {0, 0}}));
}

}  // namespace
