// Dying enemies leave the economy's pickups, and the player collects them.
#include <gtest/gtest.h>

#include "core/death.h"
#include "core/interfaces.h"
#include "economy/money.h"
#include "economy_fixture.h"
#include "support/core_rig.h"

namespace {
using economy_test::EconomyTest;

// Follows one kill from death to purse: on floor 5 Die() leaves a single small pile, and moving
// the player's root onto it marks the pile as taken and raises the gold.
TEST_F(EconomyTest, AKilledEnemyDropsAPileThePlayerPicksUp) {
  SetFloor(5.0f);
  engine::GameObject* enemy = engine::Instantiate("enemy_charger", {6.0f, 0.0f, 0.0f});
  ASSERT_NE(enemy, nullptr);
  Death* death = enemy->GetComponentInChildren<Death>(true);
  ASSERT_NE(death, nullptr);
  EXPECT_TRUE(death->enabled());
  EXPECT_EQ(death->moneyPre, (std::vector<std::string>{"gold_small", "gold_medium", "gold_large"}));
  eng().RunFrame();

  death->Die();
  eng().RunFrame();
  Money* pile = engine::FindObjectOfType<Money>();
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(core_test::CountNamed("gold_small"), 1) << "floor 5 gives the small pile only";
  EXPECT_FALSE(pile->isDes);

  player.root->transform().SetPosition(pile->transform().position());
  eng().RunFrames(2);
  EXPECT_TRUE(pile->isDes);
  // The pile's worth is checked as a range, at least 5 and under 10 on floor 5, so the test does
  // not hang on one exact amount.
  EXPECT_GE(Gold().CurrentValue(), 5.0f);
  EXPECT_LT(Gold().CurrentValue(), 10.0f);
}

}  // namespace
