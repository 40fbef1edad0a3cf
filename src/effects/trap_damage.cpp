/*
 * Finds the player's stats among its children and passes them, or null, to FloorReached.
 */
#include "effects/trap_damage.h"

#include "core/base_stats.h"
#include "core/scene_records.h"
#include "engine/object/game_object.h"

float TrapDamage(const engine::GameObject* player) {
  const BaseStats* stats = player ? player->GetComponentInChildren<BaseStats>() : nullptr;
  return FloorReached(stats);
}
