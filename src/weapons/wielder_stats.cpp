/*
 * Forwards attribute reads to BaseStats, so callers of these functions need only its forward
 * declaration.
 */
#include "weapons/wielder_stats.h"

#include "core/base_stats.h"

namespace attributes {
float Current(const BaseStats& stats, int list, int index) { return stats.Attribute(list, index).CurrentValue(); }
float Max(const BaseStats& stats, int list, int index) { return stats.Attribute(list, index).MaxValue; }
}  // namespace attributes
