/*
 * Holds the game's loops as note text and turns them into clips on request. Each composing
 * function returns a Piece whose parts sound together, and score::Render makes the audio from it.
 * The two music getters keep their results in function-local statics, so asking again for the same
 * loop costs no new rendering. One table of band names serves both the lookup and the list of
 * names.
 */
#include "content/sound/music.h"

#include <map>

#include "content/sound/score.h"
#include "engine/base/log.h"

namespace {

using engine::synth::Envelope;
using engine::synth::Wave;
using score::Part;
using score::Piece;

const Envelope kPluck{0.005f, 0.15f, 0.25f, 0.12f};
const Envelope kBell{0.005f, 0.3f, 0.2f, 0.6f};
const Envelope kPad{0.4f, 0.5f, 0.7f, 0.6f};
const Envelope kLead{0.02f, 0.12f, 0.5f, 0.15f};
const Envelope kKick{0.002f, 0.08f, 0.0f, 0.05f};
const Envelope kSnare{0.002f, 0.06f, 0.1f, 0.08f};

/// A chord broken into steps: for each chord (its notes in one text, low to high) the notes at `order`.
std::string Broken(const std::vector<std::string>& chords, const std::vector<int>& order) {
  // With the order {0, 1, 2, 1, 0, 1, 2, 1}, "C4 E4 G4" becomes "C4 E4 G4 E4 C4 E4 G4 E4 | ".
  // Eight steps of half a beat fill one bar of four beats, so each chord in the pieces below
  // stands for one bar.
  std::string out;
  for (const std::string& chord : chords) {
    std::vector<std::string> notes;
    for (std::size_t at = 0, next = 0; at < chord.size(); at = next + 1) {
      next = chord.find(' ', at);
      // The last note has no space after it, so its end is the end of the text; `at` then moves
      // past the size and the loop stops.
      if (next == std::string::npos) next = chord.size();
      notes.push_back(chord.substr(at, next - at));
    }
    // Wraps an index beyond the chord's size back to its low notes, so 3 in a three-note chord
    // gives the lowest. A chord therefore needs at least one note and the indices must not be
    // negative.
    for (int i : order) out += notes[static_cast<std::size_t>(i) % notes.size()] + " ";
    out += "| ";
  }
  return out;
}

// Sixteen bars of four half-second beats make 32 seconds. The three parts each cover that span
// once with different steps: 64 of one beat, 16 of four beats and 128 of half a beat. Dropping or
// adding a token would shift everything after it in that part against the other two.
Piece Hub() {
  // C major, unhurried: a lullaby that climbs once and comes home.
  Piece p{"hub_music", 0.5f, 16, 4, {}};
  p.parts.push_back({Wave::Sine, 0.2f, 1.0f,
                     "C5 E5 G5 E5 | A4 C5 E5 C5 | F4 A4 D5 A4 | G4 B4 D5 B4 | C5 E5 G5 C6 | B5 A5 E5 C5 |"
                     "D5 F5 A5 F5 | G5 - D5 . | A5 G5 F5 C5 | D5 E5 F5 D5 | E5 - B4 G4 | A4 B4 C5 E5 |"
                     "F5 E5 D5 C5 | D5 - G5 F5 | E5 D5 C5 G4 | C5 - - .",
                     0.75f, kLead});
  p.parts.push_back({Wave::Triangle, 0.24f, 4.0f, "C3 A2 F2 G2 C3 A2 D3 G2 F2 G2 E2 A2 F2 G2 C3 C3", 0.9f, kPad});
  p.parts.push_back(
      {Wave::Sine, 0.08f, 0.5f,
       Broken({"C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4", "A3 C4 E4", "D4 F4 A4", "G3 B3 D4",
               "F3 A3 C4", "G3 B3 D4", "E3 G3 B3", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4", "C4 E4 G4"},
              {0, 1, 2, 1, 0, 1, 2, 1}),
       0.6f, kPluck});
  return p;
}

Piece Crypt() {
  // A minor, low and sparse: a lament in the stone, a bell far off, the draught in the corridors.
  Piece p{"dungeon_crypt", 0.6f, 14, 4, {}};
  p.parts.push_back({Wave::Triangle, 0.22f, 1.0f,
                     "A3 - C4 E4 | F4 E4 - . | C4 - A3 C4 | B3 - G#3 . | E4 - A4 G4 | F4 E4 D4 C4 | D4 - F4 A4 |"
                     "G#4 - - . | A4 G4 F4 E4 | D4 - G4 F4 | E4 C4 A3 C4 | B3 - E4 D4 | C4 - B3 - | A3 - - .",
                     0.8f, kLead});
  p.parts.push_back({Wave::Triangle, 0.28f, 4.0f, "A2 A2 F2 E2 A2 A2 D2 E2 F2 G2 A2 E2 A2 A2", 0.92f, kPad});
  // Steps of two beats, so a bar holds two tokens and the fourteen bars need 28. The rests are
  // counted too; they keep the bell in line with the melody.
  p.parts.push_back({Wave::Sine, 0.07f, 2.0f,
                     "E5 . | . . | A5 . | . . | E5 . | . C5 | . . | B4 . | . . | D5 . | . . | G#5 . | . . | A5 .", 0.5f,
                     kBell});
  // Seven steps of eight beats are exactly the fourteen bars. Each sounding step is a swell of
  // noise lasting 4.32 seconds before its release: 8 beats of 0.6 seconds, times 0.9.
  p.parts.push_back({Wave::Noise, 0.1f, 8.0f, "C3 . D3 . C3 . D3", 0.9f, kPad});
  return p;
}

Piece Moss() {
  // D dorian, flowing: water through roots, drops falling from the roof.
  Piece p{"dungeon_moss", 0.55f, 16, 4, {}};
  p.parts.push_back({Wave::Sine, 0.2f, 1.0f,
                     "D5 - F5 A5 | G5 - E5 C5 | D5 F5 E5 D5 | C5 - . . | D5 - Bb4 D5 | E5 - G5 E5 | F5 E5 D5 A4 |"
                     "D5 - - . | A5 - F5 C5 | G5 E5 - C5 | D5 - A5 G5 | E5 - C5 A4 | Bb4 D5 F5 D5 | E5 G5 C6 B5 |"
                     "A5 F5 E5 D5 | D5 - - .",
                     0.8f, kLead});
  // With steps of two beats, the four tokens between bar marks span two bars here, not one. The
  // marks are dropped on reading, so this changes nothing in the sound.
  p.parts.push_back({Wave::Triangle, 0.26f, 2.0f,
                     "D3 A2 C3 G2 | D3 A2 C3 G2 | Bb2 F2 C3 G2 | D3 A2 D3 . | F2 C3 C3 G2 | D3 A2 A2 E2 |"
                     "Bb2 F2 C3 G2 | D3 A2 D3 .",
                     0.85f, kPluck});
  p.parts.push_back(
      {Wave::Triangle, 0.07f, 0.5f,
       Broken({"D4 F4 A4", "C4 E4 G4", "D4 F4 A4", "C4 E4 G4", "Bb3 D4 F4", "C4 E4 G4", "D4 F4 A4", "D4 F4 A4",
               "F4 A4 C5", "C4 E4 G4", "D4 F4 A4", "A3 C4 E4", "Bb3 D4 F4", "C4 E4 G4", "D4 F4 A4", "D4 F4 A4"},
              {0, 2, 1, 2, 0, 2, 1, 2}),
       0.5f, kPluck});
  // The 32 one-beat steps are half the piece, so the pattern of drops plays twice.
  p.parts.push_back(
      {Wave::Sine, 0.06f, 1.0f, "A6 . . . . . E6 . . . . . . . D6 . . . . . . G6 . . . . . . . . . .", 0.2f, kBell});
  return p;
}

Piece Basalt() {
  // E phrygian, driving: the forge under the floor, a hammer on every beat.
  Piece p{"dungeon_basalt", 0.42f, 20, 4, {}};
  p.parts.push_back({Wave::Square, 0.08f, 1.0f,
                     "E4 - F4 E4 | G4 - F4 E4 | D4 - E4 F4 | E4 - - . | B4 - C5 B4 | A4 - G4 F4 | G4 A4 B4 C5 |"
                     "B4 - - . | E5 - D5 C5 | B4 - C5 D5 | C5 B4 A4 G4 | F4 - E4 . | E4 F4 G4 E4 | F4 G4 A4 F4 |"
                     "G4 A4 B4 G4 | C5 - B4 . | E5 - C5 - | B4 - A4 - | G4 F4 E4 F4 | E4 - - .",
                     0.7f, kLead});
  // Four groups of eight half-beat steps make a riff of four bars, which repeats five times to
  // fill the twenty.
  p.parts.push_back({Wave::Square, 0.1f, 0.5f,
                     "E2 E2 E3 E2 E2 F2 E2 D2 | E2 E2 E3 E2 G2 F2 E2 D2 | C2 C2 C3 C2 D2 D2 D3 D2 |"
                     "E2 E2 E3 E2 F2 E2 D2 B1",
                     0.6f, kPluck});
  // Noise takes its frequency from note names as well: E1 is about 41 Hz for the thud and E7 about
  // 2637 Hz for the crack. The eight half-beat steps are one bar, repeated through the piece.
  p.parts.push_back({Wave::Noise, 0.32f, 0.5f, "E1 . E7 . E1 E1 E7 .", 0.3f, kKick});
  // Two beats long, so it runs twice in each bar. Octave 8 is the highest that score::Semitones
  // accepts.
  p.parts.push_back({Wave::Noise, 0.06f, 0.25f, "E8 . E8 . E8 . E8 E8", 0.2f, kSnare});
  return p;
}

Piece Ice() {
  // F sharp minor, glassy and slow: bells in the frost over a held chord.
  Piece p{"dungeon_ice", 0.7f, 12, 4, {}};
  p.parts.push_back({Wave::Sine, 0.1f, 0.5f,
                     Broken({"F#4 A4 C#5", "D4 F#4 A4", "A4 C#5 E5", "E4 G#4 B4", "F#4 A4 C#5", "D4 F#4 A4",
                             "B3 D4 F#4", "C#4 F4 G#4", "D4 F#4 A4", "E4 G#4 B4", "F#4 A4 C#5", "F#4 A4 C#5"},
                            {0, 1, 2, 1, 2, 1, 0, 2}),
                     0.5f, kBell});
  p.parts.push_back({Wave::Triangle, 0.2f, 4.0f, "F#2 D2 A2 E2 F#2 D2 B1 C#2 D2 E2 F#2 F#2", 0.95f, kPad});
  p.parts.push_back({Wave::Sine, 0.12f, 4.0f, "C#4 A3 E4 B3 C#4 A3 F#3 G#3 A3 B3 A3 C#4", 0.95f, kPad});
  // A hold carries across a bar mark: the closing F#5 lasts three steps of two beats, then a rest
  // ends the loop.
  p.parts.push_back({Wave::Sine, 0.14f, 2.0f,
                     "C#6 A5 | F#5 . | E6 - | B5 G#5 | C#6 - | A5 F#5 | D6 - | C#6 . | A5 B5 | G#5 E5 | F#5 - | - .",
                     0.85f, kBell});
  return p;
}

// Maps each name to the function that composes it, so looking up or listing bands composes
// nothing. "crypt" has to stay in the table, because DungeonMusic falls back to it without
// checking that it was found.
const std::map<std::string, Piece (*)()>& Bands() {
  static const std::map<std::string, Piece (*)()> bands{
      {"crypt", Crypt}, {"moss", Moss}, {"basalt", Basalt}, {"ice", Ice}};
  return bands;
}

}  // namespace

// Rendered on the first call and kept until the program ends, unlike the dungeon loops.
engine::AudioClipPtr HubMusic() {
  static const engine::AudioClipPtr clip = score::Render(Hub());
  return clip;
}

engine::AudioClipPtr DungeonMusic(const std::string& band) {
  static std::string renderedBand;
  static engine::AudioClipPtr rendered;
  auto it = Bands().find(band);
  if (it == Bands().end()) {
    engine::log::Error("There is no dungeon music \"{0}\"; the crypt's loop plays instead", band);
    it = Bands().find("crypt");
  }
  // Compares the name found in the table, not the one asked for. An unknown band thus reuses a
  // crypt loop that is already rendered, though the error is logged on each call.
  if (!rendered || renderedBand != it->first) {
    rendered = score::Render(it->second());
    renderedBand = it->first;
  }
  return rendered;
}

// The map keeps its keys sorted, so the order is basalt, crypt, ice, moss and says nothing about
// depth.
std::vector<std::string> DungeonMusicNames() {
  std::vector<std::string> names;
  for (const auto& [name, piece] : Bands()) names.push_back(name);
  return names;
}
