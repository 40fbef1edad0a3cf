// The offers after a boss and what each gives: a free lesson as a trainer teaches it, a weapon set while one is
// locked, gold.
#include <gtest/gtest.h>

#include "economy/boss_rewards.h"
#include "economy/npc_prices.h"
#include "economy_fixture.h"

namespace {

class BossRewardsTest : public economy_test::EconomyTest {
 protected:
  // Two lessons: attack up to 80, the cooldown down to 1.
  const std::vector<TrainingLesson> lessons{{attr::kAttack, 2, 80}, {attr::kSkillCD, 1, 1}};
  static std::vector<BossRewardKind> Kinds(const std::vector<BossReward>& offers) {
    std::vector<BossRewardKind> out;
    for (const BossReward& r : offers) out.push_back(r.kind);
    return out;
  }
};

using K = BossRewardKind;

TEST_F(BossRewardsTest, OffersALessonAWeaponSetAndGoldWhileEachIsThere) {
  player.Item(attr::kWeaponSlots).MaxValue = 4;
  player.Item(attr::kWeaponSlots).ChangeCurrent(1);
  player.Base(attr::kAttack).ChangeCurrentAndMax(20);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(2);
  const auto offers = economy::BossRewards(*player.stats, lessons, 300);
  EXPECT_EQ(Kinds(offers), (std::vector{K::Lesson, K::WeaponSet, K::Gold}));
  EXPECT_EQ(offers.back().gold, 300);

  // Every weapon set unlocked: a second, different lesson instead.
  player.Item(attr::kWeaponSlots).ChangeCurrent(4);
  const auto full = economy::BossRewards(*player.stats, lessons, 300);
  ASSERT_EQ(Kinds(full), (std::vector{K::Lesson, K::Lesson, K::Gold}));
  EXPECT_NE(full[0].lesson.NpcAttNum, full[1].lesson.NpcAttNum);

  // Attack at its cap and the cooldown at its floor: nothing to teach, gold alone.
  player.Base(attr::kAttack).ChangeCurrentAndMax(80);
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(1);
  EXPECT_EQ(Kinds(economy::BossRewards(*player.stats, lessons, 300)), (std::vector{K::Gold}));
}

TEST_F(BossRewardsTest, EachRewardGivesWhatItsServiceWould) {
  player.Base(attr::kAttack).ChangeCurrentAndMax(20);
  player.Base(attr::kAttack).attCoefficient = 1.5f;
  player.Base(attr::kAttack).AddValue = 3;
  player.Base(attr::kSkillCD).ChangeCurrentAndMax(2);
  player.Item(attr::kWeaponSlots).MaxValue = 4;
  player.Item(attr::kWeaponSlots).ChangeCurrent(1);
  Gold().ChangeCurrentAndMax(10);

  economy::TakeBossReward(*player.stats, *player.damage, {K::Lesson, lessons[0], 0});
  EXPECT_FLOAT_EQ(player.Base(attr::kAttack).CurrentValue(), 20 + economy::TrainerGain(1.5f, 3, 2));
  EXPECT_EQ(player.Base(attr::kAttack).AddValue, 4) << "counted as a lesson: the trainer's price rises";
  EXPECT_EQ(Gold().CurrentValue(), 10) << "free";

  economy::TakeBossReward(*player.stats, *player.damage, {K::Lesson, lessons[1], 0});
  EXPECT_FLOAT_EQ(player.Base(attr::kSkillCD).CurrentValue(), 1) << "the cooldown lesson shortens it";

  economy::TakeBossReward(*player.stats, *player.damage, {K::WeaponSet, {}, 0});
  EXPECT_EQ(player.Item(attr::kWeaponSlots).CurrentValue(), 2);

  economy::TakeBossReward(*player.stats, *player.damage, {K::Gold, {}, 250});
  EXPECT_EQ(Gold().CurrentValue(), 260);
  EXPECT_EQ(Gold().MaxValue, 260) << "gold and its running maximum, as a coin pile";
}

}  // namespace
