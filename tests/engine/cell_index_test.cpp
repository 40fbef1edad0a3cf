// The cell index behind tile layers and cell sets: whatever box it grows to, whether it stays a grid or turns
// into a hash table, it must answer like a plain map.
#include "engine/base/cell_index.h"

#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Spread {
  const char* name;
  int radius;       // cells are drawn from [-radius, radius) in both axes
  bool farOutlier;  // one cell a million cells away, which no grid may cover
};

class CellIndexAgainstMap : public ::testing::TestWithParam<Spread> {};

TEST_P(CellIndexAgainstMap, AnswersLikeAMapThroughGrowthClearsAndHints) {
  const Spread spread = GetParam();
  std::mt19937 rng(7);
  const auto draw = [&] { return static_cast<int>(rng() % (2u * spread.radius)) - spread.radius; };
  engine::CellIndex index;
  std::map<std::pair<int, int>, int> expected;
  std::vector<glm::ivec2> held;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4000; ++i) {
      glm::ivec2 c(draw(), draw());
      if (spread.farOutlier && i == 2000) c = glm::ivec2(1000000, -1000000);
      if (i % 1000 == 0) index.ReserveBox(c - 20, c + 20);  // hints may come at any time
      const auto [it, added] = expected.emplace(std::make_pair(c.x, c.y), i);
      if (added) held.push_back(c);
      ASSERT_EQ(index.Insert(c, i), it->second) << spread.name << " at insert " << i;
    }
    ASSERT_EQ(index.size(), expected.size());
    for (const auto& [cell, value] : expected) ASSERT_EQ(index.Find({cell.first, cell.second}), value);
    for (int i = 0; i < 2000; ++i) {
      const glm::ivec2 c(draw(), draw());
      const auto it = expected.find({c.x, c.y});
      ASSERT_EQ(index.Find(c), it == expected.end() ? engine::CellIndex::kNone : it->second);
    }
    // Alternate the two ways of emptying it; either must leave nothing behind.
    if (round % 2 == 0) {
      index.ClearHeld(held, [](glm::ivec2 c) { return c; });
    } else {
      index.Clear();
    }
    EXPECT_EQ(index.size(), 0u);
    for (glm::ivec2 c : held) ASSERT_EQ(index.Find(c), engine::CellIndex::kNone);
    expected.clear();
    held.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Spreads, CellIndexAgainstMap,
                         ::testing::Values(Spread{"room", 12, false}, Spread{"floor", 300, false},
                                           Spread{"scattered", 200000, false}, Spread{"outlier", 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
