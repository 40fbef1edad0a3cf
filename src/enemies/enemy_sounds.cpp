/*
 * Builds enemy and boss sound effects from code instead of loading them from files. EnemySound
 * looks a name up in a cache that lasts as long as the program and, on a miss, has Build mix the
 * clip from a few synthesizer voices. Callers asking for the same name share one clip, so the
 * synthesis runs once per name.
 */
#include "enemies/enemy_sounds.h"

#include <map>
#include <string>

#include "engine/audio/synth.h"
#include "engine/base/log.h"

namespace {
using engine::synth::Voice;
using engine::synth::Wave;

// Matches the name exactly, case included, and passes it on to the synthesizer along with the
// voices that sound together.
engine::AudioClipPtr Build(std::string_view name) {
  const std::string n(name);
  if (name == "enemy_patrol")
    return engine::synth::Make(n, {Voice{Wave::Triangle, 110, 90, 0.12f, 0.35f, 0, {0.005f, 0.04f, 0.3f, 0.05f}},
                                   Voice{Wave::Triangle, 120, 95, 0.12f, 0.3f, 0.3f, {0.005f, 0.04f, 0.3f, 0.05f}}});
  if (name == "enemy_charge")
    return engine::synth::Make(n, {Voice{Wave::Saw, 180, 420, 0.35f, 0.5f, 0, {0.01f, 0.1f, 0.6f, 0.1f}},
                                   Voice{Wave::Noise, 2000, 2000, 0.3f, 0.25f, 0, {0.02f, 0.1f, 0.5f, 0.1f}}});
  if (name == "enemy_slash")
    return engine::synth::Make(n, {Voice{Wave::Noise, 5000, 5000, 0.12f, 0.6f, 0, {0.002f, 0.05f, 0.2f, 0.06f}},
                                   Voice{Wave::Square, 300, 140, 0.08f, 0.3f, 0, {0.002f, 0.03f, 0.3f, 0.04f}}});
  if (name == "enemy_cast")
    return engine::synth::Make(n, {Voice{Wave::Sine, 520, 980, 0.3f, 0.5f, 0, {0.02f, 0.1f, 0.5f, 0.15f}},
                                   Voice{Wave::Sine, 780, 1470, 0.3f, 0.25f, 0.05f, {0.02f, 0.1f, 0.5f, 0.15f}}});
  if (name == "enemy_thunder")
    return engine::synth::Make(n, {Voice{Wave::Noise, 900, 900, 0.5f, 0.8f, 0, {0.005f, 0.2f, 0.4f, 0.3f}},
                                   Voice{Wave::Square, 70, 40, 0.4f, 0.4f, 0, {0.005f, 0.2f, 0.4f, 0.3f}}});
  // The bosses' own: a ground slam with a low roar under it, and a storm call that rises and cracks.
  if (name == "boss_slam")
    return engine::synth::Make(n, {Voice{Wave::Saw, 90, 38, 0.55f, 0.6f, 0, {0.01f, 0.15f, 0.5f, 0.3f}},
                                   Voice{Wave::Noise, 700, 180, 0.4f, 0.7f, 0.05f, {0.002f, 0.1f, 0.3f, 0.25f}},
                                   Voice{Wave::Square, 55, 45, 0.6f, 0.3f, 0, {0.05f, 0.2f, 0.6f, 0.3f}}});
  if (name == "boss_storm")
    return engine::synth::Make(n, {Voice{Wave::Sine, 220, 880, 0.45f, 0.45f, 0, {0.05f, 0.1f, 0.6f, 0.2f}},
                                   Voice{Wave::Sine, 330, 1320, 0.45f, 0.25f, 0.03f, {0.05f, 0.1f, 0.6f, 0.2f}},
                                   Voice{Wave::Noise, 1200, 400, 0.35f, 0.6f, 0.35f, {0.002f, 0.15f, 0.4f, 0.3f}}});
  if (name == "enemy_death")
    return engine::synth::Make(n, {Voice{Wave::Square, 330, 80, 0.5f, 0.5f, 0, {0.01f, 0.2f, 0.5f, 0.2f}}});
  // A null result is how EnemySound learns that the name is unknown.
  return nullptr;
}
}  // namespace

engine::AudioClipPtr EnemySound(std::string_view name) {
  // An empty name means no sound was chosen, so it returns before it can cause a warning or a
  // cache entry.
  if (name.empty()) return nullptr;
  // The transparent comparator std::less<> lets find take the string_view directly, so a hit
  // builds no temporary string.
  static std::map<std::string, engine::AudioClipPtr, std::less<>> clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  engine::AudioClipPtr clip = Build(name);
  if (!clip) engine::log::Warning("Enemy sound {0} is not known", name);
  // A null clip is stored too. A misspelt name therefore warns on its first request only, and
  // later requests return nullptr quietly from the cache.
  clips.emplace(std::string(name), clip);
  return clip;
}
