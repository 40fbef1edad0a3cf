#pragma once
// The game's music loops, composed here note by note and rendered by our synthesizer the first time a scene asks
// for them. Each loop is half a minute or more and ends exactly on its last bar, so it repeats without a seam.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

/// A calm loop for the hub.
engine::AudioClipPtr HubMusic();
/// The loop of a depth band ("crypt", "moss", "basalt", "ice"); an unknown name is logged and gets the crypt's.
/// Only the latest band's loop is kept rendered: a band lasts many floors, and a loop takes some megabytes.
engine::AudioClipPtr DungeonMusic(const std::string& band);
/// The band names DungeonMusic knows.
std::vector<std::string> DungeonMusicNames();
