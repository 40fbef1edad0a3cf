#pragma once
// The options of vellmora, vellmora-sim and vellmora-sim dungeon: one table per command line, read by the
// parser in command_line.h. A new option is one row here and one field in the command's struct.
#include <cstdint>
#include <string>

#include "app/command_line.h"
#include "app/sim_furnish.h"

/// What the local ad and login stand-ins are told to do wrong; empty: what the environment says.
struct StandInFailures {
  std::string ad;
  std::string login;
  /// Hands the choices to the stand-ins (before the first scene loads).
  void Apply() const;
};

/// Plays the run in `code`'s language ("zh", "en") whatever the settings say; empty: the settings' choice, else
/// the system's preferred language.
void ApplyLanguage(const std::string& code);

/// vellmora: the game in a window.
struct GameOptions {
  std::string scene;  // empty: the first scene a player meets
  std::string dataDir;
  StandInFailures failures;
  std::string lang;    // "zh" or "en" (empty: the settings', else the system's)
  std::string record;  // where the played run is recorded (empty: not recorded)
  int frames = 0;      // closes after this many frames (0: when the player closes the window)
  bool frameStats = false;
  std::string screenshot;  // the last frame, with frames
  std::int64_t seed = -1;  // seeds the global generator, for comparisons with vellmora-sim (-1: not seeded)
};
cli::OptionTable GameOptionTable(GameOptions& o);
/// The game in a web page: the options its address takes (?scene=Home&seed=3), those of the command line that make
/// sense there. Files and folders are not among them: an address must not choose what the page reads or writes.
cli::OptionTable PageOptionTable(GameOptions& o);

/// vellmora-sim: a scene run headless for a number of frames.
struct SimOptions {
  std::string scene;
  int frames = 60;
  std::int64_t seed = -1;  // -1: not seeded
  int fps = 60;
  std::string dataDir;
  std::string screenshot;
  std::string input;      // an input script played from the first frame on
  std::string dumpState;  // where the state after the last frame goes
  StandInFailures failures;
  std::string lang;    // "zh" or "en" (empty: the settings', else the system's)
  std::string record;  // where the run is recorded
  std::string replay;  // a recorded run to play back instead of a scene
  int width = 1280, height = 720;
};
cli::OptionTable SimOptionTable(SimOptions& o);

/// vellmora-sim dungeon: one generated floor, printed.
struct DumpOptions {
  std::int64_t seed = 1;
  int width = 20, height = 20;
  int minWidth = 4, minHeight = 4;
  int offset = 1;
  bool randomWalkRooms = false;
  int iterations = 10, walkLength = 10;
  bool restart = true;
  std::string format = "ascii";
  FurnishOptions furnish;
};
cli::OptionTable DumpOptionTable(DumpOptions& o);

/// vellmora-sim play: the autoplay bot, one seed or many.
struct PlayOptions {
  std::int64_t seed = 1;
  int floors = 10;
  int seeds = 1;        // seeds seed, seed+1, ... each in its own process
  int jobs = 1;         // processes at once
  std::string dataDir;  // empty: a fresh folder per run, removed afterwards
  std::string record;   // one seed's run, recorded for vellmora-sim --replay
  bool rss = false;     // adds the process's peak resident set to every line
};
cli::OptionTable PlayOptionTable(PlayOptions& o);

/// The largest frame side --size takes: SDL's software renderer addresses a frame's bytes with an int.
constexpr int kMaxFrameSide = 16384;
