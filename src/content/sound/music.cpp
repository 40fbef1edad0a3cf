#include "content/sound/music.h"

#include <cmath>
#include <vector>

#include "engine/audio/synth.h"

namespace {

float NoteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

/// A melody over a held bass: `notes` are semitones from A4 (one per beat), `bass` one per bar of four beats.
engine::AudioClipPtr Compose(const char* name, const std::vector<int>& notes, const std::vector<int>& bass, float beat,
                             engine::synth::Wave lead) {
  std::vector<engine::synth::Voice> voices;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    engine::synth::Voice v;
    v.wave = lead;
    v.startHz = v.endHz = NoteHz(notes[i]);
    v.seconds = beat * 0.7f;
    v.volume = 0.22f;
    v.delay = beat * static_cast<float>(i);
    v.envelope = {0.02f, 0.12f, 0.45f, beat * 0.25f};
    voices.push_back(v);
  }
  for (std::size_t i = 0; i < bass.size(); ++i) {
    engine::synth::Voice v;
    v.wave = engine::synth::Wave::Triangle;
    v.startHz = v.endHz = NoteHz(bass[i]);
    v.seconds = beat * 3.6f;
    v.volume = 0.28f;
    v.delay = beat * 4.0f * static_cast<float>(i);
    v.envelope = {0.15f, 0.4f, 0.6f, beat * 0.3f};
    voices.push_back(v);
  }
  return engine::synth::Make(name, voices, 22050);
}

}  // namespace

engine::AudioClipPtr HubMusic() {
  // C major, unhurried: a lullaby over C, A minor, F and G.
  static const engine::AudioClipPtr clip = Compose("hub_music", {3, 7, 10, 7, 0, 3, 7, 3, -4, 0, 5, 0, -2, 2, 5, 2},
                                                   {-21, -24, -28, -26}, 0.5f, engine::synth::Wave::Sine);
  return clip;
}

engine::AudioClipPtr DungeonMusic() {
  // A minor, low and sparse, with a half-step that never settles.
  static const engine::AudioClipPtr clip =
      Compose("dungeon_music", {-12, -9, -5, -4, -12, -9, -5, -7, -13, -9, -6, -5, -12, -8, -5, -4},
              {-36, -36, -37, -36}, 0.6f, engine::synth::Wave::Triangle);
  return clip;
}
