#pragma once
// The two music loops, composed here note by note and rendered by the synthesizer once.
#include "engine/audio/audio_clip.h"

/// A calm loop for the hub.
engine::AudioClipPtr HubMusic();
/// A low, uneasy loop for the dungeon.
engine::AudioClipPtr DungeonMusic();
