// The option tables of vellmora, vellmora-sim and vellmora-sim dungeon: good values land in their fields, bad
// ones are refused with the reason, --help wins anywhere on the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

using cli::Outcome;

// Each case here is a command line written as plain text. ParseLine splits it into words, picks
// the option table by the leading words and returns the parser's verdict together with the option
// structs the table writes into. The big test then checks the outcome, the exact error and, for
// lines that should run, the stored fields. The last test needs no line at all and reads only the
// usage text.
struct Result {
  cli::Parsed parsed;
  // A parse fills just one of these structs, and the others keep their defaults. Lines starting
  // with "vellmora" or "page" both land in game.
  GameOptions game;
  SimOptions sim;
  DumpOptions dump;
};

// "vellmora ...", "page ...", "vellmora-sim ..." or "vellmora-sim dungeon ...", split at spaces.
Result ParseLine(const std::string& line) {
  // Splitting at whitespace knows no quotes, so a value in a case cannot contain a space.
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // These are views into the strings of words, so they are taken only once the list is full:
  // adding a word later could move the strings and leave the views dangling.
  std::vector<std::string_view> args(words.begin(), words.end());
  // The tables write through a reference into this object, which is why it is made before any of
  // them.
  Result r;
  // This has to come before the plain "vellmora-sim" branch, which would otherwise take these
  // lines and hand "dungeon" to the wrong table as an argument. The size check guards words[1];
  // words[0] is read without one further down, so a line must hold at least one word. subspan(2)
  // drops both the program and the command.
  if (words.size() >= 2 && words[0] == "vellmora-sim" && words[1] == "dungeon") {
    r.parsed = DumpOptionTable(r.dump).Parse(std::span(args).subspan(2));
  } else if (words[0] == "page") {  // the web page's address, ?name=value made --name value
    r.parsed = PageOptionTable(r.game).Parse(std::span(args).subspan(1));
  } else if (words[0] == "vellmora-sim") {
    r.parsed = SimOptionTable(r.sim).Parse(std::span(args).subspan(1));
  } else {
    // Whatever matched no branch above is read as the game's line, so a misspelt program name in a
    // case would be tested against this table without notice.
    r.parsed = GameOptionTable(r.game).Parse(std::span(args).subspan(1));
  }
  return r;
}

// Relative paths are expected back as absolute ones, so the wanted value is built from the folder
// the test runs in. The name is joined as it stands: one with ".." in it would not match, because
// the options give back "/tmp/saves" for "/tmp/x/../saves".
std::string Here(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

TEST(CommandLineOptions, GoodValuesLandAndBadOnesAreRefusedWithTheReason) {
  struct Case {
    std::string line;
    Outcome outcome;
    std::string error;                              // the whole reason, for Bad
    // Empty by default, so that the Bad, Help and Version cases can leave it out.
    std::function<bool(const Result&)> holds = {};  // for Run
  };
  // Several rules show only across cases. Help beats Version, and both beat a bad value wherever
  // it stands. An option given twice keeps its last value: --frames 3 then 7 gives 7. A seed of -1
  // means none was given, and it cannot be typed, as the accepted range starts at 0. Limits are
  // tried at the edge and one past it: 2147483647 frames pass and 2147483648 do not. The game's
  // --frames starts at 1, while the simulator's starts at 0.
  const std::vector<Case> cases = {
      // vellmora
      {"vellmora", Outcome::Run, "", [](const Result& r) { return r.game.scene.empty() && r.game.dataDir.empty(); }},
      {"vellmora --scene training", Outcome::Run, "", [](const Result& r) { return r.game.scene == "training"; }},
      {"vellmora --scene nosuch", Outcome::Bad,
       "--scene needs Home, Loop, privacy, sandbox, show or training, not 'nosuch'"},
      {"vellmora --scene", Outcome::Bad, "--scene needs Home, Loop, privacy, sandbox, show or training"},
      {"vellmora --ad-failure no-fill --login-failure cancel", Outcome::Run, "",
       [](const Result& r) { return r.game.failures.ad == "no-fill" && r.game.failures.login == "cancel"; }},
      {"vellmora --ad-failure sometimes", Outcome::Bad,
       "--ad-failure needs none, error, error-no-message, no-fill or play-error, not 'sometimes'"},
      {"vellmora-sim --scene show --login-failure error", Outcome::Run, "",
       [](const Result& r) { return r.sim.failures.login == "error" && r.sim.failures.ad.empty(); }},
      {"vellmora-sim --scene show --login-failure", Outcome::Bad, "--login-failure needs none, error or cancel"},
      {"vellmora --data-dir saves", Outcome::Run, "", [](const Result& r) { return r.game.dataDir == Here("saves"); }},
      {"vellmora --data-dir /tmp/x/../saves", Outcome::Run, "",
       [](const Result& r) { return r.game.dataDir == "/tmp/saves"; }},
      {"vellmora --fullscreen", Outcome::Bad, "unknown option --fullscreen"},
      {"vellmora --scene Loop --frames 600 --frame-stats", Outcome::Run, "",
       [](const Result& r) { return r.game.frames == 600 && r.game.frameStats && r.game.screenshot.empty(); }},
      {"vellmora", Outcome::Run, "", [](const Result& r) { return r.game.frames == 0 && !r.game.frameStats; }},
      {"vellmora --frames 0", Outcome::Bad, "--frames needs a whole number from 1 to 2147483647, not '0'"},
      {"vellmora --frames 60 --screenshot shot.png", Outcome::Run, "",
       [](const Result& r) { return r.game.screenshot == Here("shot.png"); }},
      {"vellmora --screenshot shot.png", Outcome::Bad, "--screenshot needs --frames on the same line"},
      {"vellmora training", Outcome::Bad, "unexpected word 'training' (options start with --)"},
      {"vellmora --scene nosuch --help", Outcome::Help, ""},
      {"vellmora -h", Outcome::Help, ""},
      {"vellmora --scene Home --seed 3", Outcome::Run, "", [](const Result& r) { return r.game.seed == 3; }},
      {"vellmora", Outcome::Run, "", [](const Result& r) { return r.game.seed == -1; }},
      // the web page: its address takes the options that choose no file or folder, with the same messages
      {"page --scene Home --seed 3 --ad-failure no-fill", Outcome::Run, "",
       [](const Result& r) { return r.game.scene == "Home" && r.game.seed == 3 && r.game.failures.ad == "no-fill"; }},
      {"page --scene Home --lang en", Outcome::Run, "", [](const Result& r) { return r.game.lang == "en"; }},
      {"page --scene nosuch", Outcome::Bad,
       "--scene needs Home, Loop, privacy, sandbox, show or training, not 'nosuch'"},
      {"page --seed -1", Outcome::Bad, "--seed needs a whole number from 0 to 9223372036854775807, not '-1'"},
      {"page --data-dir /tmp", Outcome::Bad, "unknown option --data-dir"},
      {"page --record run.json", Outcome::Bad, "unknown option --record"},
      {"page --frames 60", Outcome::Bad, "unknown option --frames"},
      {"vellmora --frames 0 --version", Outcome::Version, ""},
      {"vellmora --version --help", Outcome::Help, ""},
      // vellmora-sim
      {"vellmora-sim --scene Loop", Outcome::Run, "",
       [](const Result& r) { return r.sim.frames == 60 && r.sim.seed == -1 && r.sim.fps == 60; }},
      {"vellmora-sim --frames 5", Outcome::Bad, "--scene or --replay is required"},
      {"vellmora-sim --replay run.json --seed 3", Outcome::Bad, "--seed needs --scene on the same line"},
      {"vellmora-sim --replay run.json --scene Home", Outcome::Bad, "--scene and --replay do not go together"},
      {"vellmora-sim --scene Loop --frames 2147483647 --seed 9223372036854775807", Outcome::Run, "",
       [](const Result& r) { return r.sim.frames == 2147483647 && r.sim.seed == 9223372036854775807; }},
      {"vellmora-sim --scene Loop --frames 2147483648", Outcome::Bad,
       "--frames needs a whole number from 0 to 2147483647, not '2147483648'"},
      {"vellmora-sim --scene Loop --frames -1", Outcome::Bad,
       "--frames needs a whole number from 0 to 2147483647, not '-1'"},
      {"vellmora-sim --scene Loop --frames 12x", Outcome::Bad,
       "--frames needs a whole number from 0 to 2147483647, not '12x'"},
      {"vellmora-sim --scene Loop --frames +3", Outcome::Bad,
       "--frames needs a whole number from 0 to 2147483647, not '+3'"},
      {"vellmora-sim --scene Loop --seed 99999999999999999999", Outcome::Bad,
       "--seed needs a whole number from 0 to 9223372036854775807, not '99999999999999999999'"},
      {"vellmora-sim --scene Loop --fps 0", Outcome::Bad, "--fps needs a whole number from 1 to 1000, not '0'"},
      {"vellmora-sim --scene Loop --size 64x48", Outcome::Run, "",
       [](const Result& r) { return r.sim.width == 64 && r.sim.height == 48; }},
      {"vellmora-sim --scene Loop --size 64x64junk", Outcome::Bad,
       "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '64x64junk'"},
      {"vellmora-sim --scene Loop --size 64", Outcome::Bad,
       "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '64'"},
      {"vellmora-sim --scene Loop --size 16385x16", Outcome::Bad,
       "--size needs WIDTHxHEIGHT, each from 1 to 16384, not '16385x16'"},
      {"vellmora-sim --scene Loop --input script.json --screenshot shots/out.png", Outcome::Run, "",
       [](const Result& r) { return r.sim.input == Here("script.json") && r.sim.screenshot == Here("shots/out.png"); }},
      {"vellmora-sim --scene Loop --input", Outcome::Bad, "--input needs a script file"},
      {"vellmora-sim --scene sandbox --frames 3 --frames 7", Outcome::Run, "",
       [](const Result& r) { return r.sim.frames == 7 && r.sim.scene == "sandbox"; }},
      {"vellmora-sim --scene Loop --frames 2147483648 --help", Outcome::Help, ""},
      // vellmora-sim dungeon
      {"vellmora-sim dungeon", Outcome::Run, "",
       [](const Result& r) { return r.dump.width == 20 && r.dump.format == "ascii" && !r.dump.furnish.on; }},
      {"vellmora-sim dungeon --min-room 8 6 --width 4096 --no-restart --random-walk-rooms --format json", Outcome::Run,
       "",
       [](const Result& r) {
         // --min-room takes two words, 8 for the width and 6 for the height. --no-restart takes
         // none, so the word after it must still be read as an option of its own. The width of
         // 4096 is the largest allowed, and the next case goes one over.
         return r.dump.minWidth == 8 && r.dump.minHeight == 6 && r.dump.width == 4096 && !r.dump.restart &&
                r.dump.randomWalkRooms && r.dump.format == "json";
       }},
      {"vellmora-sim dungeon --width 4097", Outcome::Bad, "--width needs a whole number from 1 to 4096, not '4097'"},
      {"vellmora-sim dungeon --min-room 8", Outcome::Bad, "--min-room needs a width and a height, each from 1 to 4096"},
      {"vellmora-sim dungeon --min-room 8 0", Outcome::Bad,
       "--min-room needs a width and a height, each from 1 to 4096, not '8 0'"},
      {"vellmora-sim dungeon --offset 11", Outcome::Bad, "--offset needs a whole number from 0 to 10, not '11'"},
      {"vellmora-sim dungeon --format xml", Outcome::Bad, "--format needs ascii or json, not 'xml'"},
      {"vellmora-sim dungeon --furnish --floor 12.5", Outcome::Run, "",
       [](const Result& r) { return r.dump.furnish.on && r.dump.furnish.floor == 12.5f; }},
      {"vellmora-sim dungeon --floor 12", Outcome::Bad, "--floor needs --furnish on the same line"},
      {"vellmora-sim dungeon --furnish --floor 1e9", Outcome::Bad,
       "--floor needs a number from 0 to 100000, not '1e9'"},
      {"vellmora-sim dungeon --furnish --floor nan", Outcome::Bad,
       "--floor needs a number from 0 to 100000, not 'nan'"},
      {"vellmora-sim dungeon --seed 7 --help --width 0", Outcome::Help, ""},
      {"vellmora-sim dungeon --width 0 --version", Outcome::Version, ""},
  };
  for (const Case& c : cases) {
    // Adds the command line to any failure below, as the checks look alike for every case.
    SCOPED_TRACE(c.line);
    // A new Result for each line means that no value carries over from the case before, which the
    // checks of default values rely on.
    const Result r = ParseLine(c.line);
    EXPECT_EQ(r.parsed.outcome, c.outcome);
    // Checked for every outcome, not just Bad: a line that runs or asks for help or the version
    // must leave the reason empty.
    EXPECT_EQ(r.parsed.error, c.error);
    // The fields are only worth reading once the parse has succeeded, and calling an empty
    // std::function would throw. A line that was wrongly refused has already failed on the outcome
    // above.
    if (c.holds && r.parsed.outcome == Outcome::Run) {
      EXPECT_TRUE(c.holds(r));
    }
  }
}

TEST(CommandLineOptions, TheUsageListsEveryOptionWithItsDefault) {
  DumpOptions o;
  // Nothing is parsed first, so the usage describes options nobody has changed.
  const std::string usage = DumpOptionTable(o).Usage();
  // Each piece is searched for on its own, so neither the order of the options nor which default
  // stands beside which option is checked. "(default 4 4)" holds two numbers because --min-room
  // takes a width and a height. A miss prints the whole usage text, which shows what was there
  // instead.
  for (const char* line : {"--min-room W H", "(default 4 4)", "--format ascii|json", "(default ascii)", "--furnish",
                           "--floor F", "--help", "--version"})
    EXPECT_NE(usage.find(line), std::string::npos) << line << " missing from\n" << usage;
}

}  // namespace
