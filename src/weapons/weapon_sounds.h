#pragma once
// Sounds that weapon data files name: clips our code synthesizes, registered by name, or sound files.
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

class WeaponSounds {
 public:
  /// Makes `clip` known under `name` (registering a name again replaces the clip).
  static void Register(std::string name, engine::AudioClipPtr clip);
  /// The registered clip of that name; otherwise, for a name ending in ".wav" or ".ogg", a clip of that file
  /// below the asset folder when it exists (a name that climbs out of it, "../x.wav", finds nothing); otherwise
  /// nullptr.
  static engine::AudioClipPtr Find(std::string_view name);
};
