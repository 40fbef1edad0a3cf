#include "shell/reward_choice.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "engine/object/api.h"
#include "engine/object/time.h"
#include "engine/ui/text.h"
#include "shell/ui_hp_bar.h"

void RewardChoice::Offer(std::vector<engine::UiText> choices, std::function<void(int)> chosen) {
  choices_ = std::move(choices);
  chosen_ = std::move(chosen);
  Update();
}

void RewardChoice::Update() {
  if (!chosen_ || shown()) return;
  UIHpBar* hud = bar.get();
  // Another panel (the menu, the map, the revive prompt) is open: ask once it is closed.
  if (hud && !hud->isMenu) return;
  // A fallen player is on the way home; the floor's finds, this one too, stay behind.
  if (const BaseStats* stats = PlayerStats(); stats && stats->Attribute(attr::kBase, attr::kHP).CurrentValue() <= 0)
    return;
  Show();
}

void RewardChoice::Show() {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const bool used = i < choices_.size();
    if (engine::GameObject* b = buttons[i].get()) b->SetActive(used);
    if (engine::Text* label = i < labels.size() ? labels[i].get() : nullptr; label && used) label->SetText(choices_[i]);
  }
  if (engine::GameObject* shownPanel = panel.get()) shownPanel->SetActive(true);
  if (UIHpBar* hud = bar.get()) hud->isMenu = false;
  engine::Time::SetTimeScale(0.0f);
}

void RewardChoice::Choose(int index) {
  if (!shown() || index < 0 || static_cast<std::size_t>(index) >= choices_.size()) return;
  // Taken once: the offer is gone before the reward is given, so a second press finds nothing.
  std::function<void(int)> chosen = std::move(chosen_);
  chosen_ = nullptr;
  choices_.clear();
  if (engine::GameObject* shownPanel = panel.get()) shownPanel->SetActive(false);
  if (UIHpBar* hud = bar.get()) hud->isMenu = true;
  engine::Time::SetTimeScale(1.0f);
  if (chosen) chosen(index);
}

bool RewardChoice::shown() const {
  const engine::GameObject* p = panel.get();
  return p && p->activeSelf();
}

const engine::OperationTable* RewardChoice::Operations() const {
  static const auto table = engine::OperationTable(engine::Component::Operations())
                                .Add("Choose1", &RewardChoice::Choose1)
                                .Add("Choose2", &RewardChoice::Choose2)
                                .Add("Choose3", &RewardChoice::Choose3);
  return &table;
}
