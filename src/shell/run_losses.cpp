/*
 * Compares the player's item counters with an earlier copy and puts the increases into words.
 * Snapshot fills a vector indexed by the item attribute numbers themselves, and Gained reads it
 * back by the same numbers. Notice builds on Gains and picks its text by whether that came back
 * empty.
 */
#include "shell/run_losses.h"

#include <fmt/format.h>

#include "core/base_stats.h"
#include "engine/data/texts.h"

namespace run_losses {

namespace {
// Snapshot sizes its vector from kGold, so no index listed here may be larger than kGold.
constexpr int kCounters[] = {attr::kBigHPPotion, attr::kBigMPPotion, attr::kSmallHPPotion, attr::kSmallMPPotion,
                             attr::kItemKey,     attr::kMedicineKey, attr::kGold};

// A counter missing from `atStart` counts as 0 then, and a drop counts as no gain: 5 potions at
// the start and 3 now give 0, not -2.
float Gained(const std::vector<float>& atStart, const BaseStats& now, int index) {
  const auto at = static_cast<std::size_t>(index);
  const float before = at < atStart.size() ? atStart[at] : 0.0f;
  const float gain = now.Attribute(attr::kItem, index).CurrentValue() - before;
  return gain > 0.0f ? gain : 0.0f;
}
}  // namespace

std::vector<float> Snapshot(const BaseStats& stats) {
  std::vector<float> values(attr::kGold + 1, 0.0f);
  for (int index : kCounters)
    values[static_cast<std::size_t>(index)] = stats.Attribute(attr::kItem, index).CurrentValue();
  return values;
}

std::string Gains(const std::vector<float>& atStart, const BaseStats& now) {
  const float gold = Gained(atStart, now, attr::kGold);
  const float keys = Gained(atStart, now, attr::kItemKey) + Gained(atStart, now, attr::kMedicineKey);
  float potions = 0.0f;
  for (int index : {attr::kBigHPPotion, attr::kBigMPPotion, attr::kSmallHPPotion, attr::kSmallMPPotion})
    potions += Gained(atStart, now, index);
  std::string text;
  // Exactly one takes the key's ".one" text; the separator goes in only when something stands
  // before it.
  auto add = [&text](float count, const std::string& key) {
    if (count <= 0.0f) return;
    if (!text.empty()) text += engine::Tr("run.separator");
    text += engine::Tr(count == 1.0f ? key + ".one" : key, {{"count", fmt::format("{}", count)}});
  };
  if (gold > 0.0f) text = engine::Tr("run.gold", {{"count", fmt::format("{}", gold)}});
  add(keys, "run.keys");
  add(potions, "run.potions");
  return text;
}

std::string Notice(const std::string& whatKey, const std::vector<float>& atStart, const BaseStats& now) {
  const std::string gains = Gains(atStart, now);
  if (gains.empty()) return engine::Tr("run.backHome", {{"what", whatKey, true}});
  return engine::Tr("run.backHomeLosing", {{"what", whatKey, true}, {"gains", gains}});
}

}  // namespace run_losses
