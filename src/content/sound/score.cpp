/*
 * Turns a piece's note text into timed synthesizer voices and then into a clip of fixed length.
 * Voices splits each part into tokens, repeats them over the loop and asks Semitones for each
 * pitch; Render mixes the result and fits it to the piece's length.
 */
#include "content/sound/score.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace score {

namespace {

constexpr int kSampleRate = 22050;

std::vector<std::string> Tokens(const std::string& notes) {
  std::string spaced = notes;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::vector<std::string> out;
  std::istringstream in(spaced);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

}  // namespace

// "Bb2" gives 2 - 1 - 24 = -23. On failure `out` is left untouched.
bool Semitones(const std::string& token, int& out) {
  static constexpr int kFromA[] = {0, 2, -9, -7, -5, -4, -2};  // A B C D E F G, in their octave
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
  int n = kFromA[token[0] - 'A'];
  std::size_t i = 1;
  if (token[i] == '#' || token[i] == 'b') n += token[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must remain. The length is tested first, so "C#" fails before
  // anything past its end is read.
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return false;
  out = n + (token[i] - '4') * 12;
  return true;
}

std::vector<engine::synth::Voice> Voices(const Piece& piece) {
  std::vector<engine::synth::Voice> voices;
  const float end = piece.seconds();
  for (const Part& part : piece.parts) {
    const std::vector<std::string> steps = Tokens(part.notes);
    if (steps.empty()) continue;
    const float step = part.stepBeats * piece.beatSeconds;
    // Rounded, because the division may land just under a whole number and lose the last step.
    const auto total = static_cast<std::size_t>(std::lround(end / step));
    for (std::size_t i = 0; i < total; ++i) {
      const std::string& t = steps[i % steps.size()];
      if (t == "-" || t == ".") continue;
      int semitones = 0;
      if (!Semitones(t, semitones)) {
        engine::log::Error("Score {0} has a step that is no note: \"{1}\"; it is played as a rest", piece.name, t);
        continue;
      }
      // Holds are counted across the part's repeat but never past the loop's end.
      std::size_t held = 1;
      while (i + held < total && steps[(i + held) % steps.size()] == "-") ++held;
      engine::synth::Voice v;
      v.wave = part.wave;
      v.startHz = v.endHz = 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
      v.volume = part.volume;
      v.delay = step * static_cast<float>(i);
      v.envelope = part.envelope;
      // Every note dies away before the loop ends, so the loop's first bar follows its last without a gap.
      const float room = end - v.delay - v.envelope.release;
      v.seconds = std::max(0.01f, std::min(step * static_cast<float>(held) * part.legato, room));
      // Shortens the release of a note too near the end to fit it whole.
      v.envelope.release = std::max(0.0f, std::min(v.envelope.release, end - v.delay - v.seconds));
      voices.push_back(v);
    }
  }
  return voices;
}

engine::AudioClipPtr Render(const Piece& piece) {
  std::vector<float> samples = engine::synth::Render(Voices(piece), kSampleRate);
  // Cuts any tail or pads with silence: 32 seconds become 705600 samples.
  samples.resize(static_cast<std::size_t>(std::lround(piece.seconds() * kSampleRate)), 0.0f);
  return engine::AudioClip::FromSamples(piece.name, std::move(samples), kSampleRate);
}

}  // namespace score
