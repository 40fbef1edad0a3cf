/*
 * Builds the option table of each command line, every row joining a name and help text to a
 * checked value bound to a field of the caller's struct. Parsing a table writes into that struct,
 * so the struct must outlive the table; the values it holds beforehand are the defaults. Rows that
 * several programs share come from the small helpers, which keeps their wording and limits alike.
 * After parsing, ApplyLanguage and StandInFailures::Apply pass the chosen words to the engine, and
 * an empty word changes nothing there.
 */
#include "app/options.h"

#include <array>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/platform/stand_in_settings.h"
#include "engine/object/scene.h"
#include "engine/data/texts.h"

namespace {

// The names are read when the table is built, so scenes have to be registered before that; main
// calls content::RegisterAll first for this reason.
cli::Value SceneChoice(std::string& out) { return cli::Choice(out, engine::SceneRegistry::Names()); }

// A value whose default is "not given" rather than a number worth showing.
cli::Value WithoutDefault(cli::Value v) {
  // Clears only the text that help prints as the default; the field keeps its value. Without this,
  // --seed would advertise -1, a number its own range refuses.
  v.shown.clear();
  return v;
}

// N is deduced from the engine's array, so a mode added there can be chosen here without a change.
// The views are copied into strings because cli::Choice is given a vector of them.
template <std::size_t N>
cli::Value NameChoice(std::string& out, const std::array<std::string_view, N>& names) {
  return cli::Choice(out, std::vector<std::string>(names.begin(), names.end()));
}

// The same two rows in both programs: the failure paths can be seen in the window and tested headless.
void AddFailureOptions(cli::OptionTable& t, StandInFailures& f) {
  // The field starts empty and stays so unless the option is given, which is how Apply tells "not
  // chosen" from an explicit mode.
  t.Add({"--ad-failure", "MODE", "makes every ad load fail the chosen way (default: VELLMORA_AD_FAILURE, else none)",
         NameChoice(f.ad, engine::stand_ins::kAdFailureNames)});
  t.Add({"--login-failure", "MODE",
         "makes the login fail the chosen way; cancel is the platform's code 80002 (default: "
         "VELLMORA_LOGIN_FAILURE, else none)",
         NameChoice(f.login, engine::stand_ins::kLoginFailureNames)});
}

void AddLanguageOption(cli::OptionTable& t, std::string& lang) {
  t.Add({"--lang", "zh|en",
         "the language of the game's texts for this run (default: the one chosen in the settings, else Chinese on "
         "a system that prefers Chinese and English on any other)",
         WithoutDefault(cli::Choice(lang, {"zh", "en"}))});
}

// Seeds are kept signed so that -1 can mean "not seeded". The options accept 0 up to this limit,
// and such a value survives the later cast to an unsigned 64-bit number unchanged.
constexpr std::int64_t kMaxSeed = std::numeric_limits<std::int64_t>::max();

// The game's own window and page: seeded only to be compared with a headless run of the same seed.
void AddSeedOption(cli::OptionTable& t, std::int64_t& seed) {
  t.Add({"--seed", "S",
         "seeds the global generator, so that the game can be compared with vellmora-sim --seed S (default: not "
         "seeded)",
         WithoutDefault(cli::Int(seed, 0, kMaxSeed))});
}

}  // namespace

// Does nothing for an empty code, so that the settings keep their say. In the game the code has
// already passed the zh|en choice of the table.
void ApplyLanguage(const std::string& code) {
  if (!code.empty()) engine::Texts::Get().Force(engine::LanguageFromCode(code));
}

// The two are independent: with only --ad-failure given, the login side is not touched and keeps
// whatever the environment chose. Call it before the first scene loads, as main does.
void StandInFailures::Apply() const {
  if (!ad.empty()) engine::stand_ins::SetAdFailure(engine::stand_ins::ParseAdFailure(ad));
  if (!login.empty()) engine::stand_ins::SetLoginFailure(engine::stand_ins::ParseLoginFailure(login));
}

// Rows appear in the manual page in the order they are added here, so their order is part of what
// the reader sees.
cli::OptionTable GameOptionTable(GameOptions& o) {
  cli::OptionTable t("usage: vellmora [options]",
                     "Plays Vellmora in a 1280x720 window (keyboard, game controller, or the mouse as a finger on the\n"
                     "touch controls). Without a display, use vellmora-sim, which runs the game headless.");
  t.Add({"--scene", "NAME", "the scene to start (default: the first scene a player meets)", SceneChoice(o.scene)});
  AddSeedOption(t, o.seed);
  t.Add({"--data-dir", "FOLDER", "keeps the save files in FOLDER instead of the per-user data folder",
         cli::Path(o.dataDir, "a folder")});
  AddFailureOptions(t, o.failures);
  AddLanguageOption(t, o.lang);
  t.Add({"--record", "FILE",
         "records the run (a seed, the saves it starts from, every frame's length and input event) to FILE when the "
         "game closes; vellmora-sim --replay plays it back",
         cli::Path(o.record, "a file name")});
  // The smallest count is 1 because a 0 in the field means "no limit"; that is also why the
  // default is described in words and not shown as a number.
  t.Add({"--frames", "N", "closes the game after N frames (default: when the window is closed)",
         WithoutDefault(cli::Int(o.frames, 1, std::numeric_limits<int>::max()))});
  t.Add({"--frame-stats", "",
         "prints one line when the game closes: frames shown, frames per second, the median and 95th percentile of "
         "a frame's work and of the time between frames, and the time from the start to the first frame",
         cli::Flag(o.frameStats)});
  t.Add({"--screenshot", "FILE", "writes the last frame (the window's pixels) to FILE as a PNG (with --frames)",
         cli::Path(o.screenshot, "a file name")});
  // Main asks for the picture when its frame counter, which starts at 1, equals o.frames. With
  // o.frames left at 0 that never happens and the run would end by reporting a missing screenshot,
  // so the pair is demanded up front.
  t.Requires("--screenshot", "--frames");
  return t;
}

// Binds the same struct as GameOptionTable but offers fewer rows. Fields without a row keep their
// initial values, so in the page there is no frame limit, no recording and no folder of its own.
cli::OptionTable PageOptionTable(GameOptions& o) {
  cli::OptionTable t("usage: index.html?scene=NAME&seed=S&lang=zh|en&ad-failure=MODE&login-failure=MODE",
                     "Plays Vellmora in the page (touch, mouse, keyboard or game controller). Each ?name=value of the\n"
                     "address is the command line's --name value.");
  t.Add({"--scene", "NAME", "the scene to start (default: the first scene a player meets)", SceneChoice(o.scene)});
  AddSeedOption(t, o.seed);
  AddFailureOptions(t, o.failures);
  AddLanguageOption(t, o.lang);
  return t;
}

// Serves two kinds of run, a scene or a recorded file; the rules at the end keep their options
// apart. The play and dungeon commands named in the usage text have tables of their own.
cli::OptionTable SimOptionTable(SimOptions& o) {
  cli::OptionTable t(
      "usage: vellmora-sim --scene NAME [options]\n"
      "       vellmora-sim --replay FILE [--dump-state FILE] [--data-dir FOLDER]   (plays a recorded run back)\n"
      "       vellmora-sim play [options]      (the autoplay bot; see vellmora-sim play --help)\n"
      "       vellmora-sim dungeon [options]   (one generated floor, printed; see vellmora-sim dungeon --help)",
      "Runs a scene headless for a number of frames at a fixed frame time and prints one summary line:\n"
      "scene=... frames=... time=... objects=... errors=... warnings=... final_scene=...\n"
      "Set VELLMORA_SIM_LOG=1 to see the log on the console.");
  t.Add({"--scene", "NAME", "the scene to run", SceneChoice(o.scene)});
  // Zero is a valid count here, unlike in the windowed game, where 0 stands for "until closed".
  t.Add({"--frames", "N", "how many frames to run", cli::Int(o.frames, 0, std::numeric_limits<int>::max())});
  t.Add({"--seed", "S", "seeds the global generator, so the run can be repeated (default: not seeded)",
         WithoutDefault(cli::Int(o.seed, 0, kMaxSeed))});
  // At 1 frame per second a frame lasts 1.0 s, the longest length that a record accepts when it is
  // read back, so a lower limit here would allow recordings that cannot be replayed. At 1000 a
  // frame lasts 0.001 s, well above the shortest.
  t.Add({"--fps", "F", "frames per second of game time", cli::Int(o.fps, 1, 1000)});
  t.Add({"--data-dir", "FOLDER", "keeps the save files in FOLDER (created if missing)",
         cli::Path(o.dataDir, "a folder")});
  t.Add({"--screenshot", "FILE", "draws off-screen and writes the last frame to FILE as a PNG",
         cli::Path(o.screenshot, "a file name")});
  // At four bytes a pixel, a row of 16384 takes 65536 bytes and the full square 2^30, which still
  // fits a 32-bit int; twice the side would need 2^32.
  t.Add({"--size", "WxH", "size of the off-screen frame", cli::Size(o.width, o.height, 1, kMaxFrameSide)});
  t.Add(
      {"--input", "FILE", "plays the input script FILE from the first frame on", cli::Path(o.input, "a script file")});
  t.Add({"--dump-state", "FILE", "writes the game's state after the last frame to FILE as JSON",
         cli::Path(o.dumpState, "a file name")});
  AddFailureOptions(t, o.failures);
  AddLanguageOption(t, o.lang);
  t.Add(
      {"--record", "FILE", "records the run to FILE (as vellmora --record does)", cli::Path(o.record, "a file name")});
  t.Add({"--replay", "FILE",
         "plays back the run recorded in FILE frame by frame and checks that it ends in the recorded state (with a "
         "fresh data folder unless --data-dir)",
         cli::Path(o.replay, "a record file")});
  // A run needs something to play: a scene by name, or a record that names one.
  t.RequireOneOf("--scene", "--replay");
  // A replay takes its seed, frame lengths, input and screen size from the file, so the options
  // that set them belong to --scene: "--replay run.json --fps 30" is refused instead of being
  // silently ignored. --dump-state and --data-dir are left out of the list because they suit both
  // kinds of run.
  for (const char* own : {"--frames", "--seed", "--fps", "--input", "--record", "--screenshot", "--size"})
    t.Requires(own, "--scene");
  return t;
}

// The seed defaults to 1 rather than to "not seeded", so the command repeats its output even when
// no option is given.
cli::OptionTable DumpOptionTable(DumpOptions& o) {
  cli::OptionTable t("usage: vellmora-sim dungeon [options]",
                     "Builds one dungeon floor with the room-first generator, headless, and prints it. The same seed\n"
                     "and options always print the same bytes. Exit status: 0 with the floor on standard output, 1\n"
                     "when nothing could be generated, 2 for a bad option.");
  t.Add({"--seed", "S", "seeds the global generator", cli::Int(o.seed, 0, kMaxSeed)});
  t.Add({"--width", "W", "width of the rectangle cut into partitions", cli::Int(o.width, 1, 4096)});
  t.Add({"--height", "H", "height of the rectangle cut into partitions", cli::Int(o.height, 1, 4096)});
  // One option that fills two fields: "--min-room 4 6" sets minWidth to 4 and minHeight to 6, each
  // checked against the same range.
  t.Add({"--min-room", "W H", "smallest partition kept",
         cli::IntPair(o.minWidth, o.minHeight, 1, 4096, "a width and a height")});
  t.Add({"--offset", "N", "margin kept free inside each partition by rectangular rooms", cli::Int(o.offset, 0, 10)});
  t.Add({"--random-walk-rooms", "", "grows each room by random walks instead of a rectangle",
         cli::Flag(o.randomWalkRooms)});
  t.Add({"--iterations", "N", "walks per room (walk rooms only)", cli::Int(o.iterations, 0, 100000)});
  t.Add({"--walk-length", "N", "steps per walk (walk rooms only)", cli::Int(o.walkLength, 0, 100000)});
  // The flag stores false, since the field says that walks do restart elsewhere and is true by
  // default.
  t.Add({"--no-restart", "", "every walk starts at the room's centre", cli::Flag(o.restart, false)});
  t.Add({"--format", "ascii|json", "output form", cli::Choice(o.format, {"ascii", "json"})});
  t.Add({"--furnish", "",
         "builds the \"Loop\" floor (64 x 64, rooms 14 x 14, its walk preset, unless given) and furnishes and "
         "populates it as the game does",
         cli::Flag(o.furnish.on)});
  // The floor value is only used for furnishing, so the rule below refuses it on a bare floor
  // instead of letting it pass without effect.
  t.Add({"--floor", "F", "the floor value the furnishing is done for (with --furnish)",
         cli::Number(o.furnish.floor, 0, 100000)});
  t.Requires("--floor", "--furnish");
  return t;
}

// Like the dungeon command this is seeded by default, so two plain runs can be compared line by
// line.
cli::OptionTable PlayOptionTable(PlayOptions& o) {
  cli::OptionTable t("usage: vellmora-sim play [options]",
                     "The autoplay bot plays the game headless from a new game: it walks each floor to the stairs,\n"
                     "fights what comes close, picks up what lies near, trains in the hub and revives. One JSON line\n"
                     "per floor on standard output; the same seed prints the same lines.");
  t.Add({"--seed", "S", "seeds the global generator (the first seed with --seeds)", cli::Int(o.seed, 0, kMaxSeed)});
  t.Add({"--floors", "N", "trips down per seed", cli::Int(o.floors, 1, 100000)});
  // "--seed 5 --seeds 3" plays the seeds 5, 6 and 7. With the default of 1 only --seed itself is
  // played.
  t.Add({"--seeds", "M", "plays seeds S to S+M-1, each in a process of its own", cli::Int(o.seeds, 1, 1000000)});
  t.Add({"--jobs", "K", "how many of those processes run at once", cli::Int(o.jobs, 1, 256)});
  // Left empty, a run starts from nothing and cleans up after itself; a named folder is kept, so a
  // second run on it continues from the saves of the first.
  t.Add({"--data-dir", "FOLDER",
         "keeps the saves in FOLDER (FOLDER/seed-S with --seeds) and goes on from what is there (default: a fresh "
         "folder, removed afterwards)",
         cli::Path(o.dataDir, "a folder")});
  t.Add({"--record", "FILE", "records the bot's run (one seed) to FILE, for vellmora-sim --replay",
         cli::Path(o.record, "a file name")});
  t.Add({"--rss", "", "adds \"peakRssKiB\", the process's peak resident memory so far, to every line (soak runs)",
         cli::Flag(o.rss)});
  return t;
}
