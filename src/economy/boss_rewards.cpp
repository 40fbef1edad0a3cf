/*
 * Builds the reward offers after a boss and applies the one taken. Lessons that still pass
 * LessonOpen form a pool, drawn from once or twice; the weapon set replaces the second draw while
 * its unlock is open, and gold comes last. TakeBossReward then switches on the offer's kind and
 * changes the attributes through the lesson, unlock or gold path.
 */
#include "economy/boss_rewards.h"

#include "core/base_stats.h"
#include "core/interfaces.h"
#include "engine/base/random.h"

namespace economy {

std::vector<BossReward> BossRewards(const BaseStats& stats, const std::vector<TrainingLesson>& lessons, float gold) {
  std::vector<TrainingLesson> open;
  for (const TrainingLesson& l : lessons)
    if (LessonOpen(stats, l)) open.push_back(l);
  const auto drawLesson = [&](std::vector<BossReward>& offers) {
    if (open.empty()) return false;
    const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())));
    // The lesson is copied into the offer before the erase, which would otherwise shift another
    // entry into place i or leave i past the end.
    offers.push_back({BossRewardKind::Lesson, open[i], 0});
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));  // the second offer teaches something else
    return true;
  };
  std::vector<BossReward> offers;
  drawLesson(offers);
  if (UnlockOpen(stats, attr::kWeaponSlots)) {
    offers.push_back({BossRewardKind::WeaponSet, {}, 0});
  } else {
    drawLesson(offers);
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
