/*
 * Mirrors the player's gold into a text label each frame and answers price and limit checks from
 * the same attribute records. Without those records the label is left alone and both checks answer
 * false.
 */
#include "economy/money_manager.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "economy/number_format.h"
#include "engine/ui/text.h"

MoneyManager* MoneyManager::instance = nullptr;

void MoneyManager::OnStart() {
  instance = this;
  baseStats = PlayerStats("MoneyManager");
}

void MoneyManager::OnDestroy() {
  // A manager started later may already hold the pointer; clearing it without this test would drop
  // that one.
  if (instance == this) instance = nullptr;
}

void MoneyManager::Update() {
  BaseStats* stats = baseStats.get();
  engine::Text* label = moneyNumShow.get();
  if (!stats || !label) return;
  std::string text = economy::General(stats->Attribute(attr::kItem, attr::kGold).CurrentValue());
  if (label->text() != text) label->SetText(std::move(text));
}

bool MoneyManager::IsMoney(float consume) {
  BaseStats* stats = baseStats.get();
  if (!stats) return false;
  CoreStats& gold = stats->Attribute(attr::kItem, attr::kGold);
  // Spending down to exactly zero is allowed: with 50 gold, 50 is paid, while 51 is refused and
  // leaves the gold untouched.
  if (gold.CurrentValue() - consume < 0.0f) return false;
  gold.Decrease(consume);
  return true;
}

bool MoneyManager::IsMaxAtt(int attNum) {
  BaseStats* stats = baseStats.get();
  if (!stats) return false;
  const CoreStats& record = stats->Attribute(attr::kItem, attNum);
  return record.CurrentValue() < record.MaxValue;
}
