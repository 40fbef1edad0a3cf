/*
 * Shows the player's counters and attributes, opens weapon slots and lets the player drink
 * potions. Update rereads the attributes and refreshes the labels, so the potion methods change
 * numbers without touching the display. The four UseMed operations differ in counter, attribute
 * and share, and meet in UsePotion, which pays through isAttributeNum before it raises the
 * attribute. Everything rests on baseStats, fetched in OnCreate; without it, updates and potions
 * do nothing.
 */
#include "economy/item_manager.h"

#include <algorithm>

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "economy/number_format.h"
#include "engine/data/texts.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using economy::Fixed;
using economy::General;

namespace {
// Compares before setting, because Update calls this for its labels each time and SetText is
// needed just when the text differs. An unset label is passed over.
void Show(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* l = label.get(); l && l->text() != text) l->SetText(std::move(text));
}
}  // namespace

const engine::OperationTable* ItemManager::Operations() const {
  // The static table is built on the first call and shared by all instances, so the pointer
  // returned stays valid.
  static const auto table = engine::OperationTable(Component::Operations())
                                .Add("UseMedBH", &ItemManager::UseMedBH)
                                .Add("UseMedBM", &ItemManager::UseMedBM)
                                .Add("UseMedSH", &ItemManager::UseMedSH)
                                .Add("UseMedSM", &ItemManager::UseMedSM);
  return &table;
}

void ItemManager::OnCreate() { baseStats = PlayerStats("ItemManager"); }

std::string ItemManager::AttributeSheet(const BaseStats& s, float bestFloor) {
  auto base = [&](int i) { return s.Attribute(attr::kBase, i).CurrentValue(); };
  // Health and mana are held as references because their lines need MaxValue beside the current
  // value; the other lines go through the base lambda or read one value directly.
  const CoreStats& hp = s.Attribute(attr::kBase, attr::kHP);
  const CoreStats& mp = s.Attribute(attr::kBase, attr::kMP);
  const auto line = [](const char* key, std::string value) { return engine::Tr(key, {{"value", std::move(value)}}); };
  std::string t;
  t += engine::Tr("stats.hp", {{"current", Fixed(hp.CurrentValue(), 1)}, {"max", Fixed(hp.MaxValue, 1)}}) + "\n";
  t += engine::Tr("stats.mp", {{"current", Fixed(mp.CurrentValue(), 1)}, {"max", Fixed(mp.MaxValue, 1)}}) + "\n";
  t += line("stats.attack", Fixed(base(attr::kAttack), 1)) + "\n";
  t += line("stats.defence", Fixed(base(attr::kDefence), 1)) + "\n";
  t += line("stats.hpRegen", Fixed(base(attr::kHPRegen), 1)) + "\n";
  t += line("stats.mpRegen", Fixed(base(attr::kMPRegen), 1)) + "\n";
  t += line("stats.skillCd", Fixed(base(attr::kSkillCD), 1)) + "\n";
  t += line("stats.skillDamage", Fixed(base(attr::kSkillDamage), 1)) + "\n";
  t += line("stats.moveSpeed", Fixed(base(attr::kMoveSpeed), 2)) + "\n";
  t += line("stats.stun", Fixed(s.Attribute(attr::kBuff, attr::kStunStrength).CurrentValue(), 2)) + "\n";
  t += line("stats.knockBack", Fixed(base(attr::kKnockBackStrength), 1)) + "\n";
  t += line("stats.bestFloor", General(bestFloor));
  return t;
}

void ItemManager::Update() {
  const BaseStats* s = baseStats.get();
  if (!s) return;
  auto item = [&](int i) { return General(s->Attribute(attr::kItem, i).CurrentValue()); };
  Show(_bigHpNumShow, item(attr::kBigHPPotion));
  Show(_bigMpNumShow, item(attr::kBigMPPotion));
  Show(_littelHpNumShow, item(attr::kSmallHPPotion));
  Show(_littleMpNumShow, item(attr::kSmallMPPotion));
  Show(_gKeyNumShow, item(attr::kItemKey));
  Show(_yKeyNumShow, item(attr::kMedicineKey));
  // The best floor comes from the deDisAtt callback and reads as 0 while none is set.
  Show(_AttributeShow, AttributeSheet(*s, deDisAtt ? deDisAtt() : 0.0f));

  // Unlocked slots open up to k; a count past the last slot opens them all rather than reading past the end.
  const int slots = static_cast<int>(std::min(weponImage.size(), weponButton.size()));
  // With four slots, a count of 1 gives k = 1 and opens slots 0 and 1, and a count of 9 is cut to
  // 3. Without slots k is -1 and the loop does not run. Slots are enabled here but not disabled
  // again if the count falls.
  const int k = std::min(static_cast<int>(s->Attribute(attr::kItem, attr::kWeaponSlots).CurrentValue()), slots - 1);
  for (int i = 0; i <= k; ++i) {
    if (engine::Image* image = weponImage[static_cast<std::size_t>(i)].get()) image->SetEnabled(true);
    if (engine::Button* button = weponButton[static_cast<std::size_t>(i)].get()) button->SetEnabled(true);
  }
}

// Takes the cost of a refill from an item counter and reports whether it was paid. A full
// attribute is refused before the counter is touched, so no potion is wasted on it.
bool ItemManager::isAttributeNum(float consume, int atttibuteNum, int itemNum) {
  BaseStats* s = baseStats.get();
  if (!s) return false;
  const CoreStats& attribute = s->Attribute(attr::kBase, atttibuteNum);
  if (attribute.CurrentValue() >= attribute.MaxValue) return false;
  CoreStats& counter = s->Attribute(attr::kItem, itemNum);
  // The counter may reach exactly zero: 1 - 1 passes, while 0 - 1 is refused and leaves it
  // unchanged.
  if (counter.CurrentValue() - consume < 0.0f) return false;
  counter.Decrease(consume);
  return true;
}

void ItemManager::UsePotion(int itemNum, int attNum, float share) {
  // A fallen player cannot drink: health back above zero in the death fade would stop the way home half dark and
  // leave the player lying in the dungeon.
  BaseStats* stats = baseStats.get();
  if (!stats || stats->Attribute(attr::kBase, attr::kHP).CurrentValue() <= 0.0f) return;
  // This call already takes the potion when it returns true, so the increase below must follow it.
  if (!isAttributeNum(1.0f, attNum, itemNum)) return;
  CoreStats& attribute = stats->Attribute(attr::kBase, attNum);
  // The share is of the maximum, not of what is missing: 0.25 with a maximum of 200 asks for 50
  // more.
  attribute.Increase(share * attribute.MaxValue);
}

void ItemManager::UseMedBH() { UsePotion(attr::kBigHPPotion, attr::kHP, 0.5f); }
void ItemManager::UseMedBM() { UsePotion(attr::kBigMPPotion, attr::kMP, 0.5f); }
void ItemManager::UseMedSH() { UsePotion(attr::kSmallHPPotion, attr::kHP, 0.25f); }
void ItemManager::UseMedSM() { UsePotion(attr::kSmallMPPotion, attr::kMP, 0.25f); }
