#include <gtest/gtest.h>

#include <vector>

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
  EXPECT_EQ(s.IndexOf({0, 0}), 2);
  EXPECT_EQ(s.IndexOf({9, 9}), -1);
}

TEST(CellSet, RemovalKeepsTheOrderOfTheRest) {
  CellSet s{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  s.ExceptWith(CellSet{{1, 0}, {3, 0}, {7, 7}});
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{0, 0}, {2, 0}, {4, 0}}));
  EXPECT_TRUE(s.Remove({0, 0}));
  EXPECT_FALSE(s.Remove({0, 0}));
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{2, 0}, {4, 0}}));
  EXPECT_FALSE(s.Contains({1, 0}));
  EXPECT_TRUE(s.Contains({4, 0}));
  EXPECT_EQ(s.IndexOf({4, 0}), 1);
  // A removed cell added again goes to the end.
  s.Add({0, 0});
  EXPECT_EQ(Cells(s), (std::vector<glm::ivec2>{{2, 0}, {4, 0}, {0, 0}}));
}

TEST(CellSet, KeepsMembershipRightWhileGrowingOverNegativeAndLargeCells) {
  CellSet s;
  std::vector<glm::ivec2> added;
  for (int x = -150; x < 150; x += 3)
    for (int y = -40000; y < 40000; y += 997) {
      s.Add({x, y});
      added.push_back({x, y});
    }
  ASSERT_EQ(s.size(), added.size());
  EXPECT_EQ(Cells(s), added);
  for (std::size_t i = 0; i < added.size(); i += 37) {
    EXPECT_TRUE(s.Contains(added[i]));
    EXPECT_FALSE(s.Contains(added[i] + glm::ivec2(1, 0)));
  }
}

TEST(OrderedCellMap, ReplacingAValueKeepsTheKeyInPlace) {
  OrderedCellMap<int> m;
  EXPECT_TRUE(m.TryAdd({1, 1}, 10));
  EXPECT_TRUE(m.TryAdd({0, 0}, 20));
  EXPECT_FALSE(m.TryAdd({1, 1}, 99));
  m.Set({1, 1}, 30);
  EXPECT_EQ(*m.Find({1, 1}), 30);
  EXPECT_EQ(m.Find({5, 5}), nullptr);
  EXPECT_EQ(m.keys().cells(), (std::vector<glm::ivec2>{{1, 1}, {0, 0}}));
}

}  // namespace
