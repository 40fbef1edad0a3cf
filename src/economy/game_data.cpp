/*
 * Looks up the player's attributes by tag, reporting a missing object and an object without
 * BaseStats as the same error.
 */
#include "economy/game_data.h"

#include "core/base_stats.h"
#include "engine/api.h"

BaseStats* FindPlayerStats(const char* who) {
  if (engine::GameObject* data = engine::FindWithTag("GameData"))
    if (auto* stats = data->GetComponent<BaseStats>()) return stats;
  engine::log::Error("{0}: no object tagged \"GameData\" carries the player's BaseStats; prices and pickups stay idle",
                     who);
  return nullptr;
}
