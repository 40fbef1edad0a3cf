// vellmora-sim play: the autoplay bot runs the real game headless, floor after floor, and prints one JSON line
// per trip down (see README). Several seeds run in parallel processes of this same program.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/options.h"
#include "app/run_record.h"
#include "app/scratch_folder.h"
#include "app/sim_commands.h"
#include "app/asset_check.h"
#include "app/startup.h"
#include "engine/object/api.h"
#include "engine/data/files.h"
#include "engine/data/folder_lock.h"
#include "engine/base/log.h"
#include "engine/settings/settings.h"
#include "shell/scene_names.h"

extern char** environ;

namespace {

constexpr const char* kProgram = "vellmora-sim play";
constexpr int kFps = 60;
// A trip takes at most the countdown (300 s) plus the hub; past this the bot is stuck for good.
constexpr int kFramesPerTrip = 480 * kFps;

namespace fs = std::filesystem;

/// The process's peak resident set so far, in KiB (0 where the system does not say).
long PeakRssKiB() {
  const auto status = engine::files::ReadText("/proc/self/status");
  if (!status) return 0;
  const auto at = status->find("VmHWM:");
  return at == std::string::npos ? 0 : std::strtol(status->c_str() + at + 6, nullptr, 10);
}

// Plays one seed in this process. Returns 0 only when every floor asked for was finished and no
// error was logged from the hub's loading on; otherwise 1, with the reason on stderr.
int PlayOne(const PlayOptions& o) {
  ScratchFolder scratch("vellmora-play");
  const std::string folder = o.dataDir.empty() ? scratch.path.string() : o.dataDir;
  if (folder.empty()) {
    std::fprintf(stderr, "%s: cannot make a folder for the saves\n", kProgram);
    return 1;
  }
  engine::Random::Seed(static_cast<std::uint64_t>(o.seed));
  // The folder has to be set before it can be locked, and the lock is held before the settings are
  // read from it.
  engine::files::SetDataFolder(folder);
  if (!CheckEssentialAssets(kProgram)) return 1;
  if (!StartupStep(kProgram, "cannot use the data folder", [] { return engine::files::LockDataFolder(); })) return 1;
  engine::Engine& eng = engine::Engine::Reset();
  auto clock = std::make_unique<engine::FixedClock>(1.0f / static_cast<float>(kFps));
  std::unique_ptr<RunRecorder> recorder;
  if (o.record.empty())
    eng.SetClock(std::move(clock));
  else
    recorder = std::make_unique<RunRecorder>(o.seed, std::string(scene_names::kHome), std::move(clock));
  // As the game does; the bot presses the default keys, so a data folder with moved keys misleads it.
  eng.service<engine::SettingsService>().Load();
  // Starts after the settings are loaded, so errors logged by that step do not fail the run, while
  // the hub's and each frame's do.
  engine::LogCapture log;
  if (!StartupStep(kProgram, "cannot load the hub", [&] { return eng.LoadSceneNow(scene_names::kHome); })) return 1;

  AutoplayBot bot;
  int done = 0;
  bot.onFloor = [&](const FloorRecord& r) {
    std::string line = r.JsonLine(o.seed);
    // Goes in before the closing brace that ends the line: {"floor": 3} would become {"floor": 3,
    // "peakRssKiB": 51200}.
    if (o.rss) line.insert(line.size() - 1, ", \"peakRssKiB\": " + std::to_string(PeakRssKiB()));
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    ++done;
  };
  // The frames are one allowance for the whole run, so a quick trip leaves more for a slow one.
  // Three floors give 3 * 28800 = 86400 frames. The wide type keeps large floor counts from
  // overflowing an int.
  const long long most = static_cast<long long>(o.floors) * kFramesPerTrip;
  for (long long frame = 0; done < o.floors && frame < most && !eng.quitRequested(); ++frame) {
    bot.Act();
    eng.RunFrame();
    bot.Observe();
  }
  bot.LetGo();
  if (recorder && !StartupStep(kProgram, "cannot record the run", [&] { return recorder->Finish(o.record); })) return 1;
  std::size_t errors = 0;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) {
      std::fprintf(stderr, "error: %s\n", line.text.c_str());
      ++errors;
    }
  if (errors > 0) {
    std::fprintf(stderr, "%s: seed %lld: the run logged %zu error(s)\n", kProgram, static_cast<long long>(o.seed),
                 errors);
    return 1;
  }
  // Reached when the frames ran out or the game asked to quit. With 3 of 5 floors done, the
  // message names floor 4.
  if (done < o.floors) {
    std::fprintf(stderr, "%s: seed %lld: the bot got no further than floor %d of %d\n", kProgram,
                 static_cast<long long>(o.seed), done + 1, o.floors);
    return 1;
  }
  return 0;
}

/// Runs seeds seed .. seed+seeds-1 in up to `jobs` child processes and prints their lines in seed order.
int PlayMany(const PlayOptions& o, const char* self) {
  ScratchFolder outputs("vellmora-play-lines");
  if (outputs.path.empty()) {
    std::fprintf(stderr, "%s: cannot make a folder for the runs' output\n", kProgram);
    return 1;
  }
  struct Run {
    std::int64_t seed;
    fs::path out;
    bool finished = false;
    int status = 0;
  };
  // In seed order and complete before the first start: `running` and `printed` hold indexes into
  // it, and the references taken below need it not to grow.
  std::vector<Run> runs;
  for (int i = 0; i < o.seeds; ++i)
    runs.push_back({o.seed + i, outputs.path / ("seed-" + std::to_string(o.seed + i) + ".jsonl")});
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0, printed = 0;
  int failures = 0;
  // Prints only the unbroken row of finished runs at the front. If seed 9 of 7, 8, 9 ends first,
  // it waits; once 7 ends, 7 is printed, and when 8 ends, 8 and 9 follow.
  auto flush = [&] {
    for (; printed < runs.size() && runs[printed].finished; ++printed) {
      if (const auto text = engine::files::ReadText(runs[printed].out.string())) std::fputs(text->c_str(), stdout);
      std::fflush(stdout);
    }
  };
  while (printed < runs.size()) {
    while (next < runs.size() && static_cast<int>(running.size()) < o.jobs) {
      Run& r = runs[next];
      std::vector<std::string> words{
          self, "play", "--seed", std::to_string(r.seed), "--floors", std::to_string(o.floors)};
      // A subfolder per seed, because each child locks its data folder for itself.
      if (!o.dataDir.empty()) {
        words.push_back("--data-dir");
        words.push_back((fs::path(o.dataDir) / ("seed-" + std::to_string(r.seed))).string());
      }
      if (o.rss) words.push_back("--rss");
      // These pointers lead into the strings of `words`, which must stay unchanged until the
      // spawn; the null marks the end of the list.
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t files;
      posix_spawn_file_actions_init(&files);
      posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, r.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      pid_t pid = 0;
      const int rc = posix_spawn(&pid, self, &files, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&files);
      if (rc != 0) {
        std::fprintf(stderr, "%s: cannot start a run for seed %lld\n", kProgram, static_cast<long long>(r.seed));
        // Counts as finished though it never ran; otherwise flush would stop at this seed for
        // good.
        r.finished = true;
        ++failures;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    // Steps past runs that could not start, which no waitpid will report.
    flush();
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) break;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    Run& r = runs[it->second];
    r.finished = true;
    // A child ended by a signal counts as failed too, not only one with a non-zero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    running.erase(it);
    flush();
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int RunPlayCommand(int argc, char** argv) {
  // The variable only has to exist: set to 0 or to nothing, it still turns the console log on.
  engine::log::SetConsoleEnabled(std::getenv("VELLMORA_SIM_LOG") != nullptr);
  PlayOptions o;
  const cli::OptionTable table = PlayOptionTable(o);
  if (const int rc = cli::Report(table.Parse(argc - 1, argv + 1), table, kProgram); rc >= 0) return rc;
  if (!o.record.empty() && o.seeds > 1) {
    std::fprintf(stderr, "%s: --record takes one seed's run, not --seeds %d\n", kProgram, o.seeds);
    return 2;
  }
  if (o.seeds == 1 && o.jobs == 1) return PlayOne(o);
  // On Linux this link names the running program, whatever argv[0] says.
  return PlayMany(o, "/proc/self/exe");
}
