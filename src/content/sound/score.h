#pragma once
// A score for the synthesizer: parts written as note names, one step after another, rendered into one loop.
//
//   Part{Wave::Triangle, 0.2f, 0.5f, "A3 C4 E4 - | G3 . B3 D4"}
//
// reads a step per token: a note (C4, F#3, Bb2; A4 is 440 Hz), "-" holds the note before for one more step, "."
// is a rest, "|" only marks a bar for the reader. A part's step is `stepBeats` beats long; parts shorter than the
// piece start over until the piece ends.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace score {

struct Part {
  engine::synth::Wave wave = engine::synth::Wave::Sine;
  float volume = 0.2f;
  float stepBeats = 1.0f;
  std::string notes;
  /// Share of a note's steps it sounds before its release.
  float legato = 0.8f;
  engine::synth::Envelope envelope{0.02f, 0.12f, 0.5f, 0.15f};
};

struct Piece {
  std::string name;
  float beatSeconds = 0.5f;
  /// The loop's length; every part repeats to fill it and every note ends inside it.
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<Part> parts;
  float seconds() const { return beatSeconds * static_cast<float>(bars * beatsPerBar); }
};

/// Semitones from A4 of a note name ("C4" is -9), or false for anything else.
bool Semitones(const std::string& token, int& out);
/// The voices of a piece, in part order. A token that is not a note, hold, rest or bar line is logged as an
/// error naming the piece and the token, and rests.
std::vector<engine::synth::Voice> Voices(const Piece& piece);
/// The piece rendered into a clip exactly `seconds()` long, at 22050 Hz.
engine::AudioClipPtr Render(const Piece& piece);

}  // namespace score
