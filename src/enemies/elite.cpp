/*
 * Turns an ordinary enemy into a stronger one on request and makes it leave extra loot when it
 * dies. BecomeElite scales the attributes found on the enemy or below it, then subscribes
 * DropExtras to its health reaching zero. The flags isElite and dropped_ keep either step from
 * happening twice.
 */
#include "enemies/elite.h"

#include <algorithm>

#include "core/base_stats.h"
#include "engine/object/api.h"
#include "engine/data/assets.h"

namespace {
constexpr float kDropSpacing = 0.45f;
}

std::shared_ptr<const EliteData> EliteData::Shipped() { return engine::GetAsset<EliteData>("data/enemies/elite.json"); }

const engine::OperationTable* Elite::Operations() const {
  static const auto table = engine::OperationTable(Component::Operations()).Add("BecomeElite", &Elite::BecomeElite);
  return &table;
}

void Elite::BecomeElite() {
  if (isElite) return;
  BaseStats* stats = gameObject().GetComponentInChildren<BaseStats>(true);
  // Attack has a higher index than HP (2 against 0), so this one size check covers both base
  // entries used below. Returning before isElite is set lets a later call try again.
  if (!stats || stats->BaseAttribute.size() <= static_cast<std::size_t>(attr::kAttack)) return;
  if (!data) data = EliteData::Shipped().get();  // the engine keeps it while the scene lives
  isElite = true;
  const auto scale = [](CoreStats& s, float factor) { s.ChangeCurrentAndMax(s.currentValue * factor); };
  scale(stats->BaseAttribute[attr::kHP], data->hpMultiplier);
  scale(stats->BaseAttribute[attr::kAttack], data->attackMultiplier);
  if (!stats->BuffAttribute.empty()) scale(stats->BuffAttribute[attr::kPoise], data->poiseMultiplier);
  if (engine::Transform* aura = transform().Find("EliteAura")) aura->gameObject().SetActive(true);
  death_ = stats->Attribute(attr::kBase, attr::kHP).OnCurrentValueZero.Subscribe(*this, [this] { DropExtras(); });
}

void Elite::DropExtras() {
  // Health reads zero on every blow that lands on a body already down; the extras fall once.
  if (dropped_) return;
  dropped_ = true;
  const glm::vec3 at = transform().position();
  float dx = -kDropSpacing * static_cast<float>(data->bonusGold.size()) * 0.5f;
  for (const std::string& pile : data->bonusGold) {
    engine::Instantiate(pile, at + glm::vec3(dx, 0.55f, 0.0f));
    dx += kDropSpacing;
  }
  // A chance of 1 or more skips the roll, so the key is certain. An empty list is ruled out before
  // an index is drawn.
  if (!data->keys.empty() && (data->keyChance >= 1.0f || engine::Random::value() < data->keyChance)) {
    const int which = engine::Random::Range(0, static_cast<int>(data->keys.size()));
    engine::Instantiate(data->keys[static_cast<std::size_t>(which)], at + glm::vec3(0.0f, -0.5f, 0.0f));
  }
}
