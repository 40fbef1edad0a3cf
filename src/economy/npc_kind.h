#pragma once
// The services a hub character or chest offers (Npc.NpcFunctionNum).

namespace npc_kind {
inline constexpr int kItemChest = 0;      ///< opened with keys of the first kind, drops gold
inline constexpr int kMedicineChest = 1;  ///< opened with keys of the second kind, drops potions
inline constexpr int kShop = 2;           ///< sells consumables
inline constexpr int kBaseTrainer = 3;    ///< raises a base attribute (lowers the skill cooldown)
inline constexpr int kBuffTrainer = 4;    ///< raises a buff attribute
inline constexpr int kUnlocker = 5;       ///< adds one to an item counter such as the weapon slots
inline constexpr int kBrazier = 6;
inline constexpr int kBuyer = 7;  ///< takes items for gold
inline constexpr int kGuide = 8;  ///< pages through help texts
inline constexpr int kCount = 9;
}  // namespace npc_kind
