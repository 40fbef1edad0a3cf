#pragma once
// What a death or the countdown's end takes away: everything found since the scene began (the next scene reloads
// the save written when this one was entered), told to the player in a short notice.
#include <string>
#include <vector>

class BaseStats;

namespace run_losses {

/// The item counters (potions, keys, gold) as they stand, to compare with later.
std::vector<float> Snapshot(const BaseStats& stats);
/// The gains since `atStart` in words ("35金币、1把钥匙、2瓶药水"), or an empty text when nothing was gained.
std::string Gains(const std::vector<float>& atStart, const BaseStats& now);
/// The notice for `what` happened ("你倒下了", "时间耗尽"): the way home and what is not kept.
std::string Notice(const std::string& what, const std::vector<float>& atStart, const BaseStats& now);

}  // namespace run_losses
