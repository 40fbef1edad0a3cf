/*
 * Copies the watched boss's current and maximum health into a slider on each update, and ties the
 * frame's visibility to that health being above zero.
 */
#include "shell/boss_health_bar.h"

#include "core/base_stats.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

void BossHealthBar::OnCreate() {
  if (engine::GameObject* f = frame.get()) f->SetActive(false);
}

void BossHealthBar::Watch(BaseStats& stats, const engine::UiText& name) {
  bossStats = &stats;
  if (engine::Text* label = nameLabel.get()) label->SetText(name);
  // Refreshes at once instead of waiting for the next frame; stats already at zero health keep the
  // frame hidden.
  Update();
}

void BossHealthBar::Update() {
  const BaseStats* stats = bossStats.get();
  const CoreStats* hp = stats ? &stats->Attribute(attr::kBase, attr::kHP) : nullptr;
  const bool alive = hp && hp->CurrentValue() > 0.0f;
  if (engine::GameObject* f = frame.get(); f && f->activeSelf() != alive) f->SetActive(alive);
  if (!alive) return;
  if (engine::Slider* bar = slider.get()) {
    bar->SetMaxValue(hp->MaxValue);
    bar->SetValue(hp->CurrentValue());
  }
}

bool BossHealthBar::showing() const {
  const engine::GameObject* f = frame.get();
  return f && f->activeInHierarchy();
}
