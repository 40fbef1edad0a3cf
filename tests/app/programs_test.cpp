// vellmora and vellmora-sim as a user runs them: what they print, where, and with which exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/program_run.h"
#include "engine/data/files.h"

namespace {

namespace fs = std::filesystem;

using program_run::Outcome;
using program_run::Shell;
using program_run::Slurp;

// Runs the two built programs through the shell and compares their exit status, output and files
// with what a user should see. Each test prepares files under `folder`, passes Shell an
// environment string and a command line, then inspects the returned Outcome. Shell changes into
// `folder` first, so relative paths in a command resolve there, while the expected messages are
// built from the full path. The data folder lock test starts its first game with std::system and
// `&` instead, because Shell returns only after its command has ended.
class Programs : public program_run::InFolder {
 protected:
  Programs() : InFolder("vellmora_programs_") {}
};

// Goes in front of the command as Shell's `env`, so SDL uses its dummy drivers and a run needs
// neither a display nor a sound card.
constexpr const char* kHeadless = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// Status 2 stands for a command line that cannot be accepted, status 1 for a run that was accepted
// and then failed. Help and version requests end with 0 even beside other options, such as a scene
// name that does not exist.
TEST_F(Programs, HelpGoesToStandardOutputAndBadOptionsAndFailuresToStandardError) {
  const std::string game = VELLMORA_GAME, sim = VELLMORA_SIM;
  fs::create_directories(folder / "locked");
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // The folder has no write permission, so an ordinary user cannot create the probe file, but root
  // can. When the probe succeeds, the "Permission denied" case below could not fail as expected
  // and is left out.
  const bool rootIgnoresPermissions = std::ofstream(folder / "locked" / "probe").good();
  struct Case {
    std::string command;
    int status;
    std::string out;  // a piece of what standard output must hold ("" : nothing at all)
    std::string err;  // a piece of what standard error must hold ("" : nothing at all)
  };
  // 2147483648 is one more than the largest 32-bit signed integer, so it is the smallest frame
  // count that has to be refused. The screenshot and data folder cases name relative paths and
  // expect the full path in the message.
  std::vector<Case> cases = {
      {game + " --help", 0, "usage: vellmora [options]", ""},
      {sim + " --help", 0, "usage: vellmora-sim --scene NAME [options]", ""},
      {sim + " dungeon --width 30 --help", 0, "usage: vellmora-sim dungeon [options]", ""},
      {game + " --version", 0, std::string("vellmora ") + VELLMORA_VERSION, ""},
      {sim + " --scene nosuch --version", 0, std::string("vellmora-sim ") + VELLMORA_VERSION, ""},
      {sim + " --scene sandbox --frames 2147483648", 2, "",
       "vellmora-sim: --frames needs a whole number from 0 to 2147483647, not '2147483648'\n"},
      {sim + " dungeon --floor 3", 2, "", "vellmora-sim dungeon: --floor needs --furnish on the same line\n"},
      {game + " --scene nosuch", 2, "",
       "vellmora: --scene needs Home, Loop, privacy, sandbox, show or training, not 'nosuch'\n"},
      {sim + " --scene sandbox --frames 1 --screenshot missing/folder/shot.png", 1, "",
       "vellmora-sim: cannot save the screenshot: Cannot write PNG '" + (folder / "missing/folder/shot.png").string()},
      {sim + " --scene sandbox --frames 1 --data-dir stats.txt/saves", 1, "",
       "vellmora-sim: cannot use the data folder: Could not create the data folder " +
           (folder / "stats.txt/saves").string()},
  };
  if (!rootIgnoresPermissions)
    cases.push_back({sim + " --scene sandbox --frames 1 --data-dir locked/saves", 1, "",
                     "vellmora-sim: cannot use the data folder: Could not create the data folder " +
                         (folder / "locked/saves").string() + ": Permission denied\n"});
  // A plain file as the parent makes `stats.txt/saves` impossible to create for every user, root
  // included. It has to exist before the loop runs the commands.
  std::ofstream(folder / "stats.txt") << "not a folder\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const Outcome r = Shell(folder, kHeadless, c.command);
    EXPECT_EQ(r.status, c.status);
    // An empty piece would be found at position 0 of whatever text was printed, so "nothing at
    // all" needs a comparison of its own. The same holds for standard error below.
    if (c.out.empty())
      EXPECT_EQ(r.out, "");
    else
      EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (c.err.empty())
      EXPECT_EQ(r.err, "");
    else
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // Deleting entries inside a folder needs write permission on it, so this gives it back before
  // TearDown removes the tree. The loop uses only EXPECT checks, so a failed case still reaches
  // this line.
  fs::permissions(folder / "locked", fs::perms::owner_all);
}

// One version for both programs, from the project; the commit after it only when the build came from git.
TEST_F(Programs, BothProgramsPrintTheSameVersionOnOneLine) {
  const Outcome game = Shell(folder, kHeadless, std::string(VELLMORA_GAME) + " --version");
  const Outcome sim = Shell(folder, kHeadless, std::string(VELLMORA_SIM) + " --version");
  // These two stop the test on a mismatch because the substr calls below rely on the prefixes: a
  // start position past the end of the text would throw.
  ASSERT_TRUE(game.out.starts_with("vellmora ")) << game.out;
  ASSERT_TRUE(sim.out.starts_with("vellmora-sim ")) << sim.out;
  // "vellmora " is 9 characters and "vellmora-sim " is 13, so both cuts leave the version with its
  // newline still attached.
  const std::string version = game.out.substr(9);
  EXPECT_EQ(sim.out.substr(13), version);
  const std::string number = std::string(VELLMORA_VERSION);
  // For a version 1.2.3 this accepts "1.2.3\n" or "1.2.3 (commit abc)\n", and nothing else after
  // the number.
  EXPECT_TRUE(version == number + "\n" || (version.starts_with(number + " (commit ") && version.ends_with(")\n")))
      << version;
  // The commit form above is checked only at its start and end, so a line break in the middle
  // would pass there; counting the newlines catches it.
  EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 1);
}

TEST_F(Programs, PathsOnTheCommandLineAreTakenFromTheCurrentFolder) {
  // The script names a key; the game's own data files (bindings, art) still come from the asset folder.
  std::ofstream(folder / "script.json") << R"({ "events": [ { "frame": 0, "tap": "J", "frames": 2 } ] })";
  const Outcome r = Shell(folder, kHeadless,
                          std::string(VELLMORA_SIM) +
                              " --scene training --frames 3 --input script.json --screenshot shot.png --size 64x36"
                              " --data-dir saves");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("scene=training frames=3 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" errors=0 "), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_regular_file(folder / "shot.png"));
  EXPECT_TRUE(fs::is_directory(folder / "saves"));

  // The message has to hold the full path under `folder`, which shows that the relative name was
  // resolved against the folder the shell had changed into.
  const Outcome missing =
      Shell(folder, kHeadless, std::string(VELLMORA_SIM) + " --scene training --input nowhere.json");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("vellmora-sim: cannot play the input script: Could not read " +
                             (folder / "nowhere.json").string() + ": there is no such file"),
            std::string::npos)
      << missing.err;
}

TEST_F(Programs, ASecondGameOnTheSameDataFolderSaysSoAndStops) {
  // Two games saving into one folder lost each other's purchases without a word.
  const std::string sim = VELLMORA_SIM;
  // The braces make `&` apply to the `env` command alone, not to the `cd` before it, so first.pid
  // is written inside `folder`. `env` replaces itself with the program it starts, so `$!` is the
  // process number of the game itself, the one the lock file should name and the kill below must
  // reach. The huge frame count keeps it running meanwhile.
  const std::string first = "cd '" + folder.string() + "' && { env " + kHeadless + " " + sim +
                            " --scene Home --frames 100000000 --data-dir saves >first.out 2>&1 </dev/null & echo $! >"
                            " first.pid; }";
  ASSERT_EQ(std::system(first.c_str()), 0);
  // The shell returns only after `echo` has written the number, so the file can be read without
  // waiting.
  const pid_t pid = static_cast<pid_t>(std::stol(Slurp(folder / "first.pid")));
  bool holding = false;  // the lock file names its holder once it holds the folder
  // Waits up to 400 times 25 ms, about 10 seconds. Slurp gives an empty string while the lock file
  // does not exist, and comparing the whole text with its newline keeps a half-written number from
  // counting.
  for (int i = 0; i < 400 && !holding; ++i) {
    holding = Slurp(folder / "saves" / "vellmora.lock") == std::to_string(pid) + "\n";
    if (!holding) usleep(25'000);
  }
  ASSERT_TRUE(holding) << Slurp(folder / "first.out");

  // Both ways of running the simulator, a scene and `play`, have to respect the lock.
  for (const std::string& second :
       {sim + " --scene Home --frames 5 --data-dir saves", sim + " play --seed 1 --floors 1 --data-dir saves"}) {
    SCOPED_TRACE(second);
    const Outcome r = Shell(folder, kHeadless, second);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(": cannot use the data folder: The data folder " + (folder / "saves").string() +
                         " is in use by another running game (process " + std::to_string(pid) + "); close it first"),
              std::string::npos)
        << r.err;
  }
  kill(pid, SIGKILL);  // the lock goes with the process, however it ends
  // Signal 0 delivers nothing and only tells whether the process still exists. The game was
  // started by a shell that has since ended, so it is no child of this test and waitpid could not
  // be used. The limit is 200 times 25 ms, about 5 seconds.
  for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) usleep(25'000);
  // SIGKILL gave the first game no chance to tidy up, yet the same folder has to be usable again.
  const Outcome after = Shell(folder, kHeadless, sim + " --scene Home --frames 5 --data-dir saves");
  EXPECT_EQ(after.status, 0) << after.err;
}

// The folder standing in the file's place is not empty, so neither renaming a file onto it nor a
// plain remove can clear the way for a save.
TEST_F(Programs, AnAutoplayRunThatErrsExitsWithStatusOne) {
  // A folder where the attributes' file belongs: every save of the run fails.
  fs::create_directories(folder / "saves" / "playerData.json" / "inside");
  const Outcome r = Shell(folder, kHeadless, std::string(VELLMORA_SIM) + " play --seed 1 --floors 1 --data-dir saves");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: Could not save: " + (folder / "saves" / "playerData.json").string()), std::string::npos)
      << r.err;
  // The error itself and the closing line that names the seed are separate messages, and both have
  // to be there.
  EXPECT_NE(r.err.find("vellmora-sim play: seed 1: the run logged "), std::string::npos) << r.err;
}

// Shell puts `env` directly after the env command, so `-u` works there as an option and removes
// WAYLAND_DISPLAY. The dummy and offscreen drivers can open without showing anything, so the game
// has to refuse them by itself.
TEST_F(Programs, WithoutADisplayTheGameSaysSoAndPointsToTheSimulator) {
  // A driver that cannot open (an X display that is not there), and SDL's own invisible fallbacks.
  for (const std::string env : {"-u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 DISPLAY=:47913", "SDL_VIDEODRIVER=dummy",
                                "SDL_VIDEODRIVER=offscreen"}) {
    SCOPED_TRACE(env);
    const Outcome r =
        Shell(folder, env + " SDL_AUDIODRIVER=dummy", std::string(VELLMORA_GAME) + " --scene sandbox --data-dir saves");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("vellmora: found no display to open the game's window on ("), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("vellmora-sim runs the game headless: see vellmora-sim --help.\n"), std::string::npos)
        << r.err;
  }
}

// Without the game's data nothing can be played: both programs stop at the start with one line naming what is
// missing or damaged, and exit status 1, instead of a black world and an error on every frame.
TEST_F(Programs, MissingOrDamagedEssentialDataStopsTheStartWithOneLine) {
  const fs::path assets = folder / "assets";
  // The damage is done to a private copy, because the real asset folder is shared with other
  // tests.
  fs::copy(engine::files::AssetFolder(), assets, fs::copy_options::recursive);
  const std::string sim = std::string(VELLMORA_SIM) + " --scene Loop --frames 30 --data-dir saves";
  const std::string play = std::string(VELLMORA_SIM) + " play --seed 1 --floors 1 --data-dir saves";
  const std::string game = std::string(VELLMORA_GAME) + " --scene Home --frames 3 --data-dir saves";
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string line;  // the one line on standard error, after "program: "
  };
  const std::string stats = (assets / "data/player/player_stats.json").string();
  const std::string bindings = (assets / "data/input/bindings.json").string();
  // The lambdas capture the local paths by reference and run later, inside the loop. In the third
  // case the file has no BaseAttribute list at all, which is reported as 0 entries.
  const std::vector<Case> cases = {
      {"no asset folder", [&] { fs::rename(assets, folder / "gone"); },
       "cannot find the game's data: the asset folder " + assets.string() +
           " is not there (VELLMORA_ASSETS, when set, names it)"},
      {"the player's stats of a wrong type",
       [&] { std::ofstream(stats) << R"({"<BaseAttribute>k__BackingField": 5})"; },
       "cannot start without data/player/player_stats.json: Could not read " + stats +
           ": \"<BaseAttribute>k__BackingField\" should be a list but is 5; nothing was loaded"},
      {"the player's stats short of attributes",
       [&] { std::ofstream(stats) << R"({"<ItemAttribute>k__BackingField": []})"; },
       "cannot start without data/player/player_stats.json: Could not read " + stats +
           ": \"<BaseAttribute>k__BackingField\" holds 0 entries, fewer than the 13 the game uses"},
      {"a binding's device of a wrong type",
       [&] {
         // The two raw strings are joined into one JSON text. Its only binding has the number 7 as
         // device, hence the path actions[0].bindings[0].device in the message.
         std::ofstream(bindings)
             << R"({"actions": [{"name": "Move", "type": "vector2", "bindings": [{"composite": {"up": "W",)"
                R"( "down": "S", "left": "A", "right": "D"}, "device": 7}]}]})";
       },
       "cannot start without data/input/bindings.json: Could not read " + bindings +
           ": \"actions[0].bindings[0].device\" must be a name in quotes; the key bindings stay as they were"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage();
    const std::string env = std::string(kHeadless) + " VELLMORA_ASSETS=" + assets.string();
    for (const auto& [program, command] :
         {std::pair{"vellmora-sim", sim}, std::pair{"vellmora-sim play", play}, std::pair{"vellmora", game}}) {
      SCOPED_TRACE(command);
      const Outcome r = Shell(folder, env, command);
      EXPECT_EQ(r.status, 1);
      // Compares the whole text, so a second line would fail. The game is also on the dummy
      // display, which it refuses, so this line shows that missing data is reported instead of the
      // display.
      EXPECT_EQ(r.err, std::string(program) + ": " + c.line + "\n");
      EXPECT_EQ(r.out, "");
    }
    // Puts a whole copy back so that damage does not add up from case to case. After the first
    // case `assets` has been renamed away, and remove_all accepts a path that does not exist. The
    // copy needs the old files gone, since without an overwrite option it fails on existing ones.
    fs::remove_all(assets);
    fs::remove_all(folder / "gone");
    fs::copy(engine::files::AssetFolder(), assets, fs::copy_options::recursive);
  }
}

// The summary counts each error once: those of a start-up step (a damaged save kept aside) and of an input script
// read before the scene.
TEST_F(Programs, TheSimulatorCountsEveryErrorOnce) {
  fs::create_directories(folder / "saves");
  std::ofstream(folder / "saves/playerData.json") << "{ broken";
  std::ofstream(folder / "script.json")
      << R"({"events": [{"frame": 0, "key": "NoSuchKey", "down": true}, {"frame": 0, "key": "D", "down": true}]})";
  const Outcome r = Shell(folder, kHeadless,
                          std::string(VELLMORA_SIM) + " --scene Home --frames 5 --data-dir saves --input script.json");
  ASSERT_EQ(r.status, 0) << r.err;
  // One error is the unreadable save, the other is event 0 with its unknown key; event 1 uses a
  // valid key and adds none. The spaces around the piece keep a count such as 20 from matching.
  // The status stays 0 here, while a `play` run with errors ends with 1.
  EXPECT_NE(r.out.find(" errors=2 warnings=1 "), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("playerData.json: not valid JSON"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("script.json: event 0: "), std::string::npos) << r.err;
}

}  // namespace
