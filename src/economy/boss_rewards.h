#pragma once
// The choice after a boss: three offers, of which the player takes one. A free lesson of one of the hub's
// trainers, a weapon set unlocked (while one is still locked; else a second lesson), and gold that grows with
// the floor. What is taken goes into the player's attributes, so the save keeps it as any other gain.
#include <vector>

#include "economy/lessons.h"

class BaseStats;
class IDamageable;

enum class BossRewardKind { Lesson, WeaponSet, Gold };

struct BossReward {
  BossRewardKind kind = BossRewardKind::Gold;
  TrainingLesson lesson;  ///< for a lesson
  float gold = 0;         ///< for gold
};

namespace economy {
/// The offers, at most three: a lesson drawn from the open ones of `lessons`, the weapon set (or another lesson)
/// and `gold`, which is always there; a lesson that cannot be drawn (all are at their caps) is left out. Draws
/// from the game's generator, so a seeded run offers the same.
std::vector<BossReward> BossRewards(const BaseStats& stats, const std::vector<TrainingLesson>& lessons, float gold);
/// Gives `reward` through `player`.
void TakeBossReward(BaseStats& stats, IDamageable& player, const BossReward& reward);
}  // namespace economy
