// The global generator's ranges and the seeding rules.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/base/random.h"

namespace {

TEST(Random, IntegerRangeExcludesTheUpperEnd) {
  engine::Random::Seed(7);
  std::set<int> seen;
  // With 2000 draws over five values, missing one by chance is practically impossible, and the
  // fixed seed repeats the same draws on every run.
  for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range gives back its first argument instead of failing.
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  EXPECT_EQ(engine::Random::Range(5, 1), 5);
}

TEST(Random, RangesDrawWhatRangeDrawsInARow) {
  // Spans of one, of a few, one that rejects draws often (just over half the 64-bit range) and empty ones.
  const std::pair<int, int> ranges[] = {{0, 1}, {0, 4}, {-3, 17}, {-2147483647, 2147483647}, {5, 5}, {6, 2}};
  for (const auto& [lo, hi] : ranges) {
    engine::Random::Seed(11);
    std::vector<int> one;
    for (int i = 0; i < 300; ++i) one.push_back(engine::Random::Range(lo, hi));
    // One more draw marks where the stream stands after 300 calls. Repeating it after the bulk
    // call shows that Ranges used up exactly as many raw values, rejected ones included.
    const int after = engine::Random::Range(0, 1 << 30);
    engine::Random::Seed(11);
    std::vector<int> many(300);
    engine::Random::Ranges(lo, hi, many);
    EXPECT_EQ(many, one) << lo << " to " << hi;
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), after) << "the stream goes on where the calls would leave it";
  }
}

TEST(Random, FloatRangeIncludesBothEnds) {
  engine::Random::Seed(9);
  float lo = 1, hi = 0;
  // About 20 of 200000 even draws fall within 1e-4 of either end, enough for the two checks on the
  // extremes after the loop.
  for (int i = 0; i < 200000; ++i) {
    const float v = engine::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 1e-4f);
  EXPECT_GT(hi, 1.0f - 1e-4f);
  for (int i = 0; i < 1000; ++i) {
    const float v = engine::Random::Range(2.0f, 3.0f);
    ASSERT_GE(v, 2.0f);
    ASSERT_LE(v, 3.0f);
  }
}

TEST(Random, SeedingMakesEveryStreamReproducibleWithoutDisturbingTheGlobalOne) {
  // Seeds, draws five numbers and then one identifier. With side streams on, an identifier and a
  // private number are drawn before each of the five, which must not shift them.
  auto draw = [](bool withSideStreams) {
    engine::Random::Seed(42);
    std::vector<std::uint64_t> out;
    for (int i = 0; i < 5; ++i) {
      if (withSideStreams) {
        engine::Guid::New();
        engine::PrivateRandom().Next(0, 100);
      }
      out.push_back(static_cast<std::uint64_t>(engine::Random::Range(0, 1 << 30)));
    }
    // The identifier comes last because it does differ between the two modes: the mixed run has
    // already taken five from that stream. The comparison of plain with mixed therefore stops one
    // element early, while two mixed runs must agree on this one too, which shows that Seed
    // restarts the identifier stream as well.
    out.push_back(engine::Guid::New().lo);
    return out;
  };
  const auto plain = draw(false);
  const auto mixed = draw(true);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end() - 1, mixed.begin())) << "identifiers use their own stream";
  EXPECT_EQ(draw(true), mixed);
  engine::Random::Unseed();
  EXPECT_FALSE(engine::Random::seeded());
}

}  // namespace
