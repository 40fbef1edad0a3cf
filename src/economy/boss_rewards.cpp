#include "economy/boss_rewards.h"

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "engine/random.h"

namespace economy {

std::vector<BossReward> BossRewards(const BaseStats& stats, const std::vector<TrainingLesson>& lessons, float gold) {
  std::vector<TrainingLesson> open;
  for (const TrainingLesson& l : lessons)
    if (LessonOpen(stats, l)) open.push_back(l);
  const auto drawLesson = [&]() -> BossReward {
    if (open.empty()) return {BossRewardKind::Gold, {}, gold};
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())));
    const TrainingLesson l = open[i];
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));  // the second offer teaches something else
    return {BossRewardKind::Lesson, l, 0};
  };
  std::vector<BossReward> offers;
  offers.push_back(drawLesson());
  if (UnlockOpen(stats, attr::kWeaponSlots)) {
    offers.push_back({BossRewardKind::WeaponSet, {}, 0});
  } else {
    offers.push_back(drawLesson());
  }
  offers.push_back({BossRewardKind::Gold, {}, gold});
  return offers;
}

void TakeBossReward(BaseStats& stats, IDamageable& player, const BossReward& reward) {
  switch (reward.kind) {
    case BossRewardKind::Lesson: GiveLesson(stats, player, reward.lesson); break;
    case BossRewardKind::WeaponSet: GiveUnlock(stats, player, attr::kWeaponSlots); break;
    case BossRewardKind::Gold:
      // Gold and its running maximum together, as a coin pile gives it.
      player.IncreaseCurrAndMaxAttribute(reward.gold, attr::kItem, attr::kGold);
      break;
  }
}

}  // namespace economy
