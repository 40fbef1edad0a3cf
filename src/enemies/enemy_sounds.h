#pragma once
// The enemies' sound effects, synthesized once and shared; data records name them.
#include <string_view>

#include "engine/audio/audio_clip.h"

/// The clip of that name; nullptr for an empty name, and for an unknown one (with a warning).
/// Known: "enemy_patrol", "enemy_charge", "enemy_slash", "enemy_cast", "enemy_thunder", "enemy_death".
engine::AudioClipPtr EnemySound(std::string_view name);
