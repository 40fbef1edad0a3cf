/*
 * Reads the floor attribute from stats on the player or its children; missing stats also give 0.
 */
#include "effects/trap_damage.h"

#include "core/base_stats.h"
#include "engine/game_object.h"

float TrapDamage(const engine::GameObject* player) {
  const BaseStats* stats = player ? player->GetComponentInChildren<BaseStats>() : nullptr;
  return stats ? stats->Attribute(attr::kItem, attr::kFloor).CurrentValue() : 0.0f;
}
