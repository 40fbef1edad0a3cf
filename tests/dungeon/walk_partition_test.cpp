/*
 * Tests the building blocks of floor generation: random walks, straight corridors, rounding to
 * cells and the splitting of a box into rooms. Most tests seed the random source and check rules
 * that must hold for any draw, such as connected cells or leaves that do not overlap. Two compare
 * batched drawing with single draws from the same seed, so the faster form has to use the random
 * source in exactly the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dungeon/direction2d.h"
#include "dungeon/procedural_generation_algorithms.h"
#include "engine/base/random.h"
#include "support/engine_fixture.h"

namespace {

using Walks = testing_support::EngineTest;

// True for cells that share a side: the distances in x and y add up to 1. Diagonal cells give 2
// and a cell with itself gives 0.
bool Adjacent(glm::ivec2 a, glm::ivec2 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

TEST_F(Walks, SimpleRandomWalkOfLengthZeroIsTheStartAlone) {
  const CellSet walk = ProceduralGenerationAlgorithms::SimpleRandomWalk({3, -2}, 0);
  EXPECT_EQ(walk.cells(), (std::vector<glm::ivec2>{{3, -2}}));
}

TEST_F(Walks, SimpleRandomWalkStaysConnectedAndNeverExceedsItsLength) {
  for (int length : {1, 5, 40}) {
    const CellSet walk = ProceduralGenerationAlgorithms::SimpleRandomWalk({0, 0}, length);
    // Five steps visit at most six cells, the start included. Stepping back onto a visited cell
    // adds nothing, so there may be fewer.
    ASSERT_LE(walk.size(), static_cast<std::size_t>(length) + 1);
    EXPECT_EQ(walk[0], glm::ivec2(0, 0));
    // Each new cell is first reached from a cell visited before it.
    for (std::size_t i = 1; i < walk.size(); ++i) {
      bool touches = false;
      // Looking only at earlier cells works because the set keeps the order in which cells were
      // added.
      for (std::size_t j = 0; j < i && !touches; ++j) touches = Adjacent(walk[i], walk[j]);
      EXPECT_TRUE(touches) << "cell " << i << " of a walk of " << length;
    }
  }
}

TEST_F(Walks, AWalkTakesTheStepsSingleDrawsGive) {
  // The walk as the rule reads: one direction drawn per step, each cell added as it is reached.
  for (int length : {0, 1, 30, 400}) {
    engine::Random::Seed(23);
    CellSet expected;
    glm::ivec2 at{5, -7};
    expected.Add(at);
    // The position moves first and the new cell is then added, so the start is not added again
    // here.
    for (int i = 0; i < length; ++i) expected.Add(at += Direction2D::GetRandomCardinalDirection());
    // One more draw after the walk acts as a fingerprint of the random source. The other walk must
    // give the same number next, or everything generated after it would change.
    const int next = engine::Random::Range(0, 1 << 30);
    engine::Random::Seed(23);
    CellSet walked;
    // The box reaches 10 cells each way from the start, so the walks of 30 and 400 steps can run
    // past it. Reserving must not limit which cells are added.
    walked.ReserveBox({-5, -17}, {15, 3});  // part of a long walk leaves the box
    ProceduralGenerationAlgorithms::SimpleRandomWalkInto(walked, {5, -7}, length);
    EXPECT_EQ(walked.cells(), expected.cells()) << length;
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), next) << length;
  }
}

TEST_F(Walks, DirectionsDrawnTogetherAreThoseDrawnOneByOne) {
  engine::Random::Seed(4);
  std::vector<glm::ivec2> one;
  for (int i = 0; i < 100; ++i) one.push_back(Direction2D::GetRandomCardinalDirection());
  engine::Random::Seed(4);
  // The size of the vector says how many directions are drawn.
  std::vector<glm::ivec2> together(100);
  Direction2D::GetRandomCardinalDirections(together);
  EXPECT_EQ(together, one);
}

TEST_F(Walks, RandomWalkCorridorIsAStraightLineStartFirst) {
  for (int seed = 1; seed <= 8; ++seed) {
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    const auto corridor = ProceduralGenerationAlgorithms::RandomWalkCorridor({4, 4}, 14);
    // 14 steps and the start make 15 cells.
    ASSERT_EQ(corridor.size(), 15u);
    EXPECT_EQ(corridor.front(), glm::ivec2(4, 4));
    const glm::ivec2 step = corridor[1] - corridor[0];
    // With the first step known to be one cell along one axis, equal steps from there on prove a
    // straight line without gaps.
    ASSERT_EQ(std::abs(step.x) + std::abs(step.y), 1);
    for (std::size_t i = 1; i < corridor.size(); ++i) EXPECT_EQ(corridor[i] - corridor[i - 1], step);
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int rounded;
  };
  for (const Case& c :
       {Case{5.5f, 6}, Case{6.5f, 6}, Case{2.5f, 2}, Case{3.5f, 4}, Case{4.4f, 4}, Case{4.6f, 5}, Case{0.5f, 0},
        Case{-0.5f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2}, Case{-2.6f, -3}, Case{7.0f, 7}})
    EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
  EXPECT_EQ(RoundedCenter(CellBox{{3, 0, 0}, {5, 4, 0}}), glm::ivec2(6, 2));
  EXPECT_EQ(RoundedCenter(CellBox{{4, 1, 0}, {5, 5, 0}}), glm::ivec2(6, 4));
}

using Partitioning = testing_support::EngineTest;

TEST_F(Partitioning, EveryLeafLiesInsideTheBoxMeetsTheMinimaAndNoTwoOverlap) {
  struct Case {
    CellBox box;
    int minW, minH;
  };
  // Each box is its lowest corner followed by its size, not by its far corner.
  const Case cases[] = {
      {{{0, 0, 0}, {20, 20, 0}}, 4, 4}, {{{-7, 3, 0}, {64, 40, 0}}, 10, 6}, {{{0, 0, 0}, {9, 30, 0}}, 4, 4}};
  for (const Case& c : cases) {
    for (int seed = 1; seed <= 60; ++seed) {
      engine::Random::Seed(static_cast<std::uint64_t>(seed));
      const auto leaves = ProceduralGenerationAlgorithms::BinarySpacePartitioning(c.box, c.minW, c.minH);
      ASSERT_FALSE(leaves.empty()) << "seed " << seed;
      // One entry for each cell of the box, holding the index of the leaf that covers it, or -1
      // while none does. Cells may stay at -1, as the leaves need not fill the box.
      std::vector<int> owner(static_cast<std::size_t>(c.box.size.x * c.box.size.y), -1);
      for (std::size_t i = 0; i < leaves.size(); ++i) {
        const CellBox& b = leaves[i];
        EXPECT_GE(b.size.x, c.minW);
        EXPECT_GE(b.size.y, c.minH);
        // These four stop the test on failure, because a leaf outside the box would index past the
        // ends of owner below.
        ASSERT_GE(b.min.x, c.box.min.x);
        ASSERT_GE(b.min.y, c.box.min.y);
        ASSERT_LE(b.min.x + b.size.x, c.box.min.x + c.box.size.x);
        ASSERT_LE(b.min.y + b.size.y, c.box.min.y + c.box.size.y);
        for (int x = b.min.x; x < b.min.x + b.size.x; ++x)
          for (int y = b.min.y; y < b.min.y + b.size.y; ++y) {
            // Counts column by column from the box's corner. In the second box, with corner (-7,
            // 3) and height 40, cell (-6, 5) has index 1 * 40 + 2 = 42.
            int& o = owner[static_cast<std::size_t>((x - c.box.min.x) * c.box.size.y + (y - c.box.min.y))];
            EXPECT_EQ(o, -1) << "leaves " << o << " and " << i << " overlap, seed " << seed;
            o = static_cast<int>(i);
          }
      }
    }
  }
}

TEST_F(Partitioning, ABoxSplitsOnlyWhenItHoldsTwiceTheMinimum) {
  const CellBox tall{{0, 0, 0}, {4, 8, 0}};
  const CellBox shorter{{0, 0, 0}, {4, 7, 0}};
  for (int seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    // Height 8 with minimum 4 is always cut (and too narrow to cut the other way): the box never comes back
    // whole, and only pieces of height 4 to 7 survive.
    const auto leaves = ProceduralGenerationAlgorithms::BinarySpacePartitioning(tall, 4, 4);
    ASSERT_FALSE(leaves.empty());
    for (const CellBox& b : leaves) {
      EXPECT_EQ(b.size.x, 4);
      // A cut after 1 leaves 1 and 7: the 1 is below the minimum and is dropped, and the 7 is less
      // than 2 * 4 and is not cut again.
      EXPECT_TRUE(b.size.y >= 4 && b.size.y <= 7) << b.size.y;
    }
    // Height 7 cannot be cut and comes back whole.
    EXPECT_EQ(ProceduralGenerationAlgorithms::BinarySpacePartitioning(shorter, 4, 4), std::vector<CellBox>{shorter});
  }
}

TEST_F(Partitioning, ABoxBelowTheMinimaGivesNoLeaf) {
  // Width 3 is below the minimum of 4. The next box fails on height in the same way, and the last
  // has no cells at all.
  EXPECT_TRUE(ProceduralGenerationAlgorithms::BinarySpacePartitioning({{0, 0, 0}, {3, 20, 0}}, 4, 4).empty());
  EXPECT_TRUE(ProceduralGenerationAlgorithms::BinarySpacePartitioning({{0, 0, 0}, {20, 3, 0}}, 4, 4).empty());
  EXPECT_TRUE(ProceduralGenerationAlgorithms::BinarySpacePartitioning({{0, 0, 0}, {0, 0, 0}}, 1, 1).empty());
}

TEST_F(Partitioning, MinimaBelowOneStillEndInSingleCells) {
  // A minimum of 0 would keep cutting empty boxes for ever; it counts as 1.
  const auto leaves = ProceduralGenerationAlgorithms::BinarySpacePartitioning({{0, 0, 0}, {3, 3, 0}}, 0, 0);
  // With a minimum of 1 any side of 2 or more is cut and no piece is too small to keep, so the 3
  // by 3 box ends as nine cells.
  EXPECT_EQ(leaves.size(), 9u);
  for (const CellBox& b : leaves) EXPECT_EQ(b.size, glm::ivec3(1, 1, 0));
}

}  // namespace
