// The hub's arithmetic: floor clamps, prices, payouts, chest drops and number formats.
#include <gtest/gtest.h>

#include <vector>

#include "economy/npc_prices.h"
#include "economy/number_format.h"

namespace {
using namespace economy;

// Checks plain functions against tables of worked results, with no engine behind them. Prices
// start from the floor held between 1 and a cap, either with its fraction or cut to a whole
// number, and the choice changes the result. Later tests cover the rolls where chest drops change
// and the rounding of displayed numbers.
TEST(Prices, FloorClampsKeepTheirKinds) {
  struct Case {
    float floor;
    int cap;
    float cF;
    int cI;
  } cases[] = {
      {0.5f, 30, 1.0f, 1}, {-3.0f, 30, 1.0f, 1}, {7.9f, 30, 7.9f, 7}, {45.0f, 30, 30.0f, 30}, {30.0f, 30, 30.0f, 30}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ClampedFloor(c.floor, c.cap), c.cF) << c.floor;
    EXPECT_EQ(ClampedFloorInt(c.floor, c.cap), c.cI) << c.floor;
  }
}

TEST(Prices, WorkedExamplesComeOutExactly) {
  EXPECT_EQ(ShopPrice(0.5f, 30, 10.0f, 2), 21);    // ceil(1 x 10.02 x 2)
  EXPECT_EQ(ShopPrice(45.0f, 30, 10.0f, 2), 636);  // ceil(30 x 10.6 x 2), not 637 from float noise
  EXPECT_EQ(TrainerPrice(3, 10), 18);              // 0.2 x 90
  EXPECT_EQ(TrainerPrice(1, 3), 0);                // 0.6 taken as an integer
  EXPECT_FLOAT_EQ(TrainerGain(10.0f, 3, 2), 60.0f);
  EXPECT_EQ(CounterPrice(4, 15), 60);
  EXPECT_FLOAT_EQ(UnlockPrice(1.0f, 1, 100), 100.0f);
  EXPECT_NEAR(UnlockPrice(1.0f + 0.2f, 2, 100), 240.0f, 1e-3f);
  // 7.6 is cut to 7 first, so 7 x 8 x 1; with its fraction it would pay 60.8.
  EXPECT_FLOAT_EQ(BuyerPayout(7.6f, 30, 8.0f, 1), 56.0f);  // cI is the whole floor
}

TEST(Prices, TheShopReadsTheFloorUnrounded) {
  // Floors whose rounded or truncated values give other prices: ceil(cF x (10 + 0.02 cF) x 1).
  struct Case {
    float floor;
    int price;
  } cases[] = {{2.5f, 26}, {2.4f, 25}, {7.6f, 78}, {3.5f, 36}, {29.5f, 313}};
  // Floor 2.5 costs 2.5 x 10.05 = 25.125, so 26; cut to 2 it would cost 21, rounded to 3 it would
  // cost 31.
  for (const Case& c : cases) EXPECT_EQ(ShopPrice(c.floor, 30, 10.0f, 1), c.price) << c.floor;
}

TEST(Prices, ChestDropsChangeAtTheRollBorders) {
  struct Case {
    int kind, roll;
    std::vector<int> drops;
  } cases[] = {{0, 1, {0, 1, 2}}, {0, 20, {0, 1, 2}}, {0, 21, {1, 2}},      {0, 50, {1, 2}},
               {0, 51, {2}},      {0, 99, {2}},       {1, 1, {0, 1, 2, 3}}, {1, 10, {0, 1, 2, 3}},
               {1, 11, {2, 3}},   {1, 80, {2, 3}},    {1, 81, {2}},         {1, 99, {2}}};
  // A border roll belongs to the lower band: for kind 0, roll 20 still gives drop 0 and roll 21
  // does not.
  for (const Case& c : cases) EXPECT_EQ(ChestDrops(c.kind, c.roll), c.drops) << c.kind << " r=" << c.roll;
}

TEST(NumberFormat, GeneralAndFixedForms) {
  struct Case {
    float value;
    const char* general;
    const char* one;
    const char* two;
  } cases[] = {{3.0f, "3", "3.0", "3.00"},
               {2.5f, "2.5", "2.5", "2.50"},
               {0.0f, "0", "0.0", "0.00"},
               {2.25f, "2.25", "2.3", "2.25"},
               {240.00002f, "240", "240.0", "240.00"},
               {-0.04f, "-0.04", "0.0", "-0.04"},
               {0.35f, "0.35", "0.4", "0.35"},
               {1234567.0f, "1234567", "1234567.0", "1234567.00"}};
  // Rounding follows the decimal form: the float for 0.35 lies just below it, yet one decimal
  // gives 0.4, not 0.3. A negative value that rounds to zero loses its sign.
  for (const Case& c : cases) {
    EXPECT_EQ(General(c.value), c.general) << c.value;
    EXPECT_EQ(Fixed(c.value, 1), c.one) << c.value;
    EXPECT_EQ(Fixed(c.value, 2), c.two) << c.value;
  }
}

}  // namespace
