/*
 * PlayerStats searches by tag on every call and caches nothing; FloorReached accepts its null
 * result.
 */
#include "core/scene_records.h"

#include "core/base_stats.h"

BaseStats* PlayerStats(std::string_view who) { return FindRecord<BaseStats>(tags::kGameData, who); }

float FloorReached(const BaseStats* playerStats) {
  return playerStats ? playerStats->Attribute(attr::kItem, attr::kFloor).CurrentValue() : 0.0f;
}
