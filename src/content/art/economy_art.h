#pragma once
// The economy's pixel art, painted by code: coin piles, potions, keys, chests, the brazier, the hub's characters
// and the small icons the bubbles and guide pages show inline.
//
//   coin_<size>_appear_<i>, coin_<size>_idle_<i>  size: small, medium, large
//   potion_hp_small, potion_mp_small, potion_hp_large, potion_mp_large, key_item, key_medicine
//   chest_item_closed/_open, chest_medicine_closed/_open, brazier_cold, brazier_fire_<i>
//   npc_<look>_<i> (two idle frames per look)
//   button_42 (interact), button_64, button_87, button_110, Help_0, Menu_0, Head_0, MinMap_0, Panel_0, SmallSp_0
#include <string>
#include <vector>

/// Paints and registers every economy sprite (once; later calls do nothing). Icons another part of the game
/// has already registered under the same name are left as they are.
void EnsureEconomyArt();

/// The character looks there are (the "look" of npc_<look>_<i>).
const std::vector<std::string>& NpcLooks();
