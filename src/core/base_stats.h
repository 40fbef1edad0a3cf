#pragma once
// BaseStats: an entity's three attribute lists. Every rule addresses an attribute by list and index:
//   list 0 BaseAttribute: 0 HP, 1 MP, 2 attack, 3 defence, 4 HP regeneration, 5 MP regeneration, 6 skill
//     cooldown (s), 7 skill damage, 9 knockback strength, 11 move speed, 12 mana cost per use;
//   list 1 BuffAttribute: 0 poise, 1 life steal, 3 stun strength;
//   list 2 ItemAttribute: 0 large HP potions, 1 large MP potions, 2 small HP potions, 3 small MP potions,
//     4 keys (item chest), 5 keys (medicine chest), 6 floor reached, 7 gold, 8 unlocked weapon slots.
// The player's BaseStats sits on the object tagged "GameData".
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/core_component.h"
#include "core/core_stats.h"

/// The attribute table above by name, for code that prefers a name to a number.
namespace attr {
// List selectors.
inline constexpr int kBase = 0, kBuff = 1, kItem = 2;
// BaseAttribute.
inline constexpr int kHP = 0, kMP = 1, kAttack = 2, kDefence = 3, kHPRegen = 4, kMPRegen = 5, kSkillCD = 6,
                     kSkillDamage = 7, kKnockBackStrength = 9, kMoveSpeed = 11, kManaCost = 12;
// BuffAttribute.
inline constexpr int kPoise = 0, kLifeSteal = 1, kStunStrength = 3;
// ItemAttribute.
// How many records each list of an entity's stats file holds: the rules above address every one of them.
inline constexpr std::size_t kBaseCount = 13, kBuffCount = 4, kItemCount = 9;
/// Items are counts (potions, keys, floors, gold, slots): a saved one outside [0, kMaxItemCount] is a broken file.
inline constexpr double kMaxItemCount = 1e9;
inline constexpr int kBigHPPotion = 0, kBigMPPotion = 1, kSmallHPPotion = 2, kSmallMPPotion = 3, kItemKey = 4,
                     kMedicineKey = 5, kFloor = 6, kGold = 7, kWeaponSlots = 8;
}  // namespace attr

class BaseStats : public CoreComponent {
 public:
  std::vector<CoreStats> BaseAttribute;
  std::vector<CoreStats> BuffAttribute;
  std::vector<CoreStats> ItemAttribute;
  /// True while the entity shows a weak point.
  bool isWeakness = false;

  /// The list for a selector (0 BaseAttribute, 1 BuffAttribute, 2 ItemAttribute); null for any other value.
  std::vector<CoreStats>* List(int attType);
  const std::vector<CoreStats>* List(int attType) const;
  /// The record at `attNum` of list `attType`. An unknown selector or an index past the list's end is a data
  /// error: throws std::out_of_range naming the list and index, which fails only the operation that asked.
  CoreStats& Attribute(int attType, int attNum);
  const CoreStats& Attribute(int attType, int attNum) const;

  /// Init() on every BaseAttribute record, in index order (the other lists keep their values).
  void InitBaseAttributes();

  /// Overwrites the fields present in a save text (see Fields). Listeners of the zero events stay subscribed
  /// to the record at the same index. A text that is not valid JSON, has a value of the wrong kind, or an item
  /// count outside [0, attr::kMaxItemCount] is logged naming `sourceName` and changes nothing; returns false then.
  bool ReadSave(std::string_view text, std::string_view sourceName);

  /// Saved fields, in file order.
  template <class V>
  void Fields(V& v) {
    v("<BaseAttribute>k__BackingField", BaseAttribute);
    v("<BuffAttribute>k__BackingField", BuffAttribute);
    v("<ItemAttribute>k__BackingField", ItemAttribute);
    v("isWeakness", isWeakness);
  }

 protected:
  /// Registers with the Core, then fills every BaseAttribute record (Init).
  void OnCreate() override;
};
