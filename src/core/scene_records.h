#pragma once
// The records the game's parts share through the scene, and the tags that find them. Every look-up of a tagged
// object's component, and every read of the floor reached, goes through here, so a missing record is met by one
// rule: it reads as null (the floor as 0), and a component that cannot work without it names itself and the miss
// is logged as one error when it looks.
#include <string_view>

#include "engine/object/api.h"

class BaseStats;

/// The scene's tags, as the game's objects carry them.
namespace tags {
inline constexpr std::string_view kGameData = "GameData";        ///< the player's attributes (BaseStats)
inline constexpr std::string_view kData = "data";                ///< the saves and their records
inline constexpr std::string_view kPlayer = "Player";            ///< the player's body
inline constexpr std::string_view kMovement = "Movement";        ///< the player's Movement
inline constexpr std::string_view kWeapon = "Weapon";            ///< the attack weapon's generator
inline constexpr std::string_view kSkillWeapon = "SkillWeapon";  ///< the skill weapon's generator
inline constexpr std::string_view kBox = "box";                  ///< a hub character or chest
inline constexpr std::string_view kProp = "prop";                ///< the dungeon's prop placer
inline constexpr std::string_view kEnemyDeath = "EnemyDeath";    ///< an enemy's Death
inline constexpr std::string_view kChangeScene = "changeScene";  ///< the scene-change trigger
}  // namespace tags

/// The T on (or under) the first active object tagged `tag`, or null. With `who` (the component asking), a miss
/// is logged as one error naming it, the tag and the type.
template <class T>
T* FindRecord(std::string_view tag, std::string_view who = {}) {
  engine::GameObject* go = engine::FindWithTag(tag);
  if (T* found = go ? go->GetComponentInChildren<T>() : nullptr) return found;
  if (!who.empty())
    engine::log::Error("{0}: no object tagged \"{1}\" carries the {2} it needs", who, tag, engine::TypeName<T>());
  return nullptr;
}

/// The player's attribute lists (the BaseStats of the object tagged "GameData"); see FindRecord for `who`.
BaseStats* PlayerStats(std::string_view who = {});

/// The floor reached (ItemAttribute 6) of the player's attribute lists; 0 without them. A list too short to hold
/// it is a data error like any other attribute read (throws std::out_of_range).
float FloorReached(const BaseStats* playerStats);
