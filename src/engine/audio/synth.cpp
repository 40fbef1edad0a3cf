/*
 * Renders short sounds from lists of voices. Render sums oscillators or filtered noise, each
 * shaped by EnvelopeAt, into one mono buffer, then limits and fades it; Make wraps the result in a
 * clip. The ready-made effects are recipes with fixed seeds, their rows following Voice's field
 * order and ending in attack, decay, sustain and release.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine::synth {
namespace {

// Sustain lasts until seconds, or until attack plus decay if that is longer. For Hit's sine
// (0.002, 0.06, 0.35, 0.06 over 0.10 s) the level is 0.675 at 0.032 s and 0.175 at 0.13 s, halfway
// through the release. A zero attack or decay has an empty time range, so its division is not
// reached.
float EnvelopeAt(const Envelope& e, float t, float seconds) {
  const float held = std::max(seconds, e.attack + e.decay);
  if (t < e.attack) return t / e.attack;
  if (t < e.attack + e.decay) return 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
  if (t < held) return e.sustain;
  const float r = t - held;
  if (e.release <= 0 || r >= e.release) return 0.0f;
  return e.sustain * (1.0f - r / e.release);
}

}  // namespace

std::vector<float> Render(const std::vector<Voice>& voices, int sampleRate, unsigned seed) {
  const float rate = static_cast<float>(std::max(1, sampleRate));
  float total = 0;
  for (const Voice& v : voices)
    total = std::max(total, v.delay + std::max(v.seconds, v.envelope.attack + v.envelope.decay) + v.envelope.release);
  std::vector<float> out(static_cast<std::size_t>(std::ceil(total * rate)), 0.0f);
  // One generator serves the voices in turn, so reordering noise voices can change the sound even
  // with the same seed.
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> white(-1.0f, 1.0f);

  for (const Voice& v : voices) {
    const auto first = static_cast<std::size_t>(v.delay * rate);
    const float length = std::max(v.seconds, v.envelope.attack + v.envelope.decay) + v.envelope.release;
    const auto count = static_cast<std::size_t>(length * rate);
    double phase = 0;
    float lowpass = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const float t = static_cast<float>(i) / rate;
      // Exponential slide sounds even to the ear; it stops at endHz once the held part is over.
      const float k = v.seconds > 0 ? std::min(t / v.seconds, 1.0f) : 1.0f;
      // A held pitch (every note of the music) needs no slide.
      const float hz = v.startHz == v.endHz ? std::max(1.0f, v.startHz)
                                            : std::max(1.0f, v.startHz) *
                                                  std::pow(std::max(1.0f, v.endHz) / std::max(1.0f, v.startHz), k);
      // Adding up small steps keeps the wave unbroken while hz slides; wrapping to [0, 1) keeps
      // the precision from fading.
      phase += hz / rate;
      phase -= std::floor(phase);
      const float p = static_cast<float>(phase);
      float s = 0;
      switch (v.wave) {
        case Wave::Sine: s = std::sin(2.0f * std::numbers::pi_v<float> * p); break;
        case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
        case Wave::Triangle: s = 4.0f * std::abs(p - 0.5f) - 1.0f; break;
        case Wave::Saw: s = 2.0f * p - 1.0f; break;
        case Wave::Noise: {
          // One-pole low-pass with hz as cut-off: at a 44100 Hz rate, 4200 gives alpha near 0.45
          // and 900 near 0.12, so a falling pitch dulls the noise.
          const float alpha = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / rate);
          lowpass += alpha * (white(rng) - lowpass);
          s = std::clamp(lowpass * 2.0f, -1.0f, 1.0f);
          break;
        }
      }
      out[first + i] += s * v.volume * EnvelopeAt(v.envelope, t, v.seconds);
    }
  }
  // Overlapping voices can sum past 1; tanh bends 1.5 to about 0.905, but also a lone 0.9 to about
  // 0.716.
  for (float& s : out) s = std::tanh(s);
  // A 2 ms fade at the very end keeps a click off the last sample.
  const auto fade = std::min<std::size_t>(out.size(), static_cast<std::size_t>(0.002f * rate));
  // Counts back from the end: at 44100 Hz it covers 88 samples, the last multiplied by 0 and the
  // one before by 1/88.
  for (std::size_t i = 0; i < fade; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(fade, 1));
  return out;
}

Voice Tone(Wave wave, float startHz, float endHz, float seconds, float volume, float delay, Envelope envelope) {
  Voice v;
  v.wave = wave;
  v.startHz = startHz;
  v.endHz = endHz;
  v.seconds = seconds;
  v.volume = volume;
  v.delay = delay;
  v.envelope = envelope;
  return v;
}

AudioClipPtr Make(std::string name, const std::vector<Voice>& voices, int sampleRate, unsigned seed) {
  return AudioClip::FromSamples(std::move(name), Render(voices, sampleRate, seed), sampleRate);
}

AudioClipPtr Hit(std::string name) {
  return Make(std::move(name),
              {
                  {Wave::Sine, 190, 55, 0.10f, 0.9f, 0, {0.002f, 0.06f, 0.35f, 0.06f}},
                  {Wave::Noise, 4200, 900, 0.04f, 0.55f, 0, {0.001f, 0.025f, 0.25f, 0.03f}},
              },
              44100, 7);
}

// The second burst enters at 0.08 s, while the first is still held, and turns the rising cut-off
// into a falling one.
AudioClipPtr Swing(std::string name) {
  return Make(std::move(name),
              {
                  {Wave::Noise, 700, 3200, 0.10f, 0.5f, 0, {0.035f, 0.04f, 0.6f, 0.07f}},
                  {Wave::Noise, 3200, 600, 0.06f, 0.3f, 0.08f, {0.01f, 0.03f, 0.4f, 0.05f}},
              },
              44100, 11);
}

// The second note starts at 0.07 s, just as the first begins its release, so no gap opens between
// them; the clip lasts 0.35 s.
AudioClipPtr Coin(std::string name) {
  return Make(std::move(name),
              {
                  {Wave::Square, 988, 988, 0.07f, 0.28f, 0, {0.002f, 0.02f, 0.7f, 0.02f}},
                  {Wave::Square, 1319, 1319, 0.16f, 0.28f, 0.07f, {0.002f, 0.04f, 0.5f, 0.12f}},
              },
              44100, 3);
}

AudioClipPtr Step(std::string name) {
  return Make(std::move(name),
              {
                  {Wave::Noise, 500, 250, 0.025f, 0.35f, 0, {0.002f, 0.015f, 0.3f, 0.03f}},
                  {Wave::Sine, 95, 60, 0.03f, 0.35f, 0, {0.002f, 0.02f, 0.3f, 0.03f}},
              },
              44100, 5);
}

}  // namespace engine::synth
