#pragma once
// A tiny synthesizer for the game's own sound effects: tones with pitch sweeps, noise bursts, envelopes.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack-decay-sustain-release envelope; times in seconds, sustain as a level in [0, 1].
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.08f;
};

/// One voice: a waveform whose pitch slides from `startHz` to `endHz` over `seconds` (sustain part), shaped by
/// the envelope. Noise ignores the pitch except as a low-pass cut-off (higher = brighter).
struct Voice {
  Wave wave = Wave::Sine;
  float startHz = 440;
  float endHz = 440;
  float seconds = 0.2f;  ///< attack + decay + sustain time; the release comes after
  float volume = 0.8f;   ///< peak level in [0, 1]
  float delay = 0;       ///< seconds of silence before this voice starts (for layered sounds)
  Envelope envelope;
};

/// A voice in one line: recipes read as lists of tones.
Voice Tone(Wave wave, float startHz, float endHz, float seconds, float volume, float delay = 0, Envelope envelope = {});

/// Renders voices mixed together (summed, then soft-clipped into [-1, 1]) at `sampleRate` Hz.
/// Noise is seeded from `seed`, so the same recipe always gives the same clip.
std::vector<float> Render(const std::vector<Voice>& voices, int sampleRate = 44100, unsigned seed = 1);

/// Renders a recipe into a named clip.
AudioClipPtr Make(std::string name, const std::vector<Voice>& voices, int sampleRate = 44100, unsigned seed = 1);

// Ready-made effects for the game (names as given).
AudioClipPtr Hit(std::string name = "hit");      ///< a short thump with a noisy crack
AudioClipPtr Swing(std::string name = "swing");  ///< a swish of filtered noise
AudioClipPtr Coin(std::string name = "coin");    ///< two bright rising notes
AudioClipPtr Step(std::string name = "step");    ///< a soft low tap

}  // namespace engine::synth
