// vellmora-sim: headless runs of the game — a scene for a number of frames, dumps and tools.
// `vellmora-sim --help` and `vellmora-sim dungeon --help` list the options (see app/options.cpp).
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "app/options.h"
#include "app/run_record.h"
#include "app/scratch_folder.h"
#include "app/sim_commands.h"
#include "app/asset_check.h"
#include "app/startup.h"
#include "content/content.h"
#include "content/scenes/state_dump.h"
#include "engine/data/files.h"
#include "engine/data/folder_lock.h"
#include "engine/object/api.h"
#include "engine/settings/settings.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/render_service.h"

namespace {

constexpr const char* kProgram = "vellmora-sim";

// Returns 1 as soon as a start-up or output step fails. Errors logged during the frames do not
// change the exit code; they show up in the summary's count and on stderr.
int RunScene(const SimOptions& o) {
  // Every error of the run counts, those of the start-up steps and of the input script included.
  engine::LogCapture log;
  if (!CheckEssentialAssets(kProgram)) return 1;
  // A negative seed means none was given, and the generator is left as it is.
  if (o.seed >= 0) engine::Random::Seed(static_cast<std::uint64_t>(o.seed));
  // The folder has to be chosen before it is locked and before the settings are loaded, or both
  // would act on the default one.
  if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
  o.failures.Apply();
  ApplyLanguage(o.lang);
  if (!StartupStep(kProgram, "cannot use the data folder", [] { return engine::files::LockDataFolder(); })) return 1;
  engine::Engine& eng = engine::Engine::Reset();
  // A fixed step makes game time independent of the machine's speed: 50 fps gives 0.02 s per
  // frame.
  auto clock = std::make_unique<engine::FixedClock>(1.0f / static_cast<float>(o.fps));
  std::unique_ptr<RunRecorder> recorder;
  if (o.record.empty())
    eng.SetClock(std::move(clock));
  else
    recorder = std::make_unique<RunRecorder>(o.seed >= 0 ? o.seed : 0, o.scene, std::move(clock));
  if (!o.screenshot.empty() && !StartupStep(kProgram, "cannot draw off-screen",
                                            [&] { return engine::InstallOffscreenRenderer(o.width, o.height); }))
    return 1;
  // Loaded early so that a bad script fails before the scene loads, but played only once the scene
  // is there.
  std::shared_ptr<engine::InputScript> script;
  if (!o.input.empty() && !StartupStep(kProgram, "cannot play the input script", [&] {
        script = engine::InputScript::LoadFile(o.input);
        return script != nullptr;
      }))
    return 1;
  eng.service<engine::SettingsService>().Load();  // volumes, keys, UI scale and window mode from the data folder
  if (!StartupStep(kProgram, "cannot load the scene", [&] { return eng.LoadSceneNow(o.scene); })) return 1;
  if (script) engine::Input::service().Play(std::move(script));
  int ran = 0;
  // A quit request ends the run after the current frame. If it comes during the tenth frame, ran
  // is 10, and the summary reports that number and not the requested one.
  for (; ran < o.frames && !eng.quitRequested(); ++ran) eng.RunFrame();
  // The outputs are written after the last frame, so they show the state the run ended in. The
  // screenshot relies on the off-screen renderer installed above under the same condition.
  if (!o.screenshot.empty() &&
      !StartupStep(kProgram, "cannot save the screenshot", [&] { return engine::SaveScreenshot(o.screenshot); }))
    return 1;
  if (!o.dumpState.empty() &&
      !StartupStep(kProgram, "cannot write the state dump", [&] { return WriteStateDump(o.dumpState); }))
    return 1;
  if (recorder && !StartupStep(kProgram, "cannot record the run", [&] { return recorder->Finish(o.record); })) return 1;
  // The time is game time, not time on the wall: 600 frames at 60 fps print about 10.00.
  std::printf("scene=%s frames=%d time=%.2f objects=%zu errors=%zu warnings=%zu final_scene=%s\n", o.scene.c_str(), ran,
              static_cast<double>(engine::Time::time()), eng.scene().AllObjects().size(),
              log.Texts(engine::LogLevel::Error).size(), log.Texts(engine::LogLevel::Warning).size(),
              eng.activeSceneName().c_str());
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  return 0;
}

/// Plays a recorded run back and compares the state it ends in with the recorded one.
int Replay(const SimOptions& o) {
  const auto text = engine::files::ReadText(o.replay);
  if (!text) {
    std::fprintf(stderr, "%s: cannot read the record '%s'\n", kProgram, o.replay.c_str());
    return 1;
  }
  std::string why;
  const auto record = RunRecord::FromJson(*text, why);
  if (!record) {
    std::fprintf(stderr, "%s: '%s' is no recorded run: %s\n", kProgram, o.replay.c_str(), why.c_str());
    return 1;
  }
  // Lives until the function returns, so the folder is there for the whole replay. It is made even
  // when a data folder was given, and a failure to make it matters just when none was.
  ScratchFolder scratch("vellmora-replay");
  if (o.dataDir.empty() && scratch.path.empty()) {
    std::fprintf(stderr, "%s: cannot make a folder for the run's saves\n", kProgram);
    return 1;
  }
  // Set before locking and before ReplayRun, which fills the current data folder with the record's
  // saves.
  engine::files::SetDataFolder(o.dataDir.empty() ? scratch.path.string() : o.dataDir);
  if (!CheckEssentialAssets(kProgram)) return 1;
  if (!StartupStep(kProgram, "cannot use the data folder", [] { return engine::files::LockDataFolder(); })) return 1;
  engine::LogCapture log;
  const nlohmann::ordered_json end = ReplayRun(*record);
  int rc = 0;
  // A null end state means the scene did not load, so there is nothing to compare. The requested
  // dump is written before the comparison, so that a replay that ends differently still leaves a
  // file to examine.
  if (end.is_null()) {
    std::fprintf(stderr, "%s: cannot load the recorded scene '%s'\n", kProgram, record->scene.c_str());
    rc = 1;
  } else if (!o.dumpState.empty() &&
             !StartupStep(kProgram, "cannot write the state dump", [&] { return WriteStateDump(o.dumpState); })) {
    rc = 1;
  } else if (end != record->end) {
    // The comparison is exact, with no tolerance for numbers, and in ordered_json the order of an
    // object's keys counts too.
    std::fprintf(stderr, "%s: the replay ended in another state than the recorded run\n", kProgram);
    rc = 1;
  } else {
    std::printf("replay=%s frames=%zu events=%zu time=%.2f final_scene=%s same_end=yes\n", o.replay.c_str(),
                record->frames.size(), record->events.size(), static_cast<double>(engine::Time::time()),
                engine::Engine::Get().activeSceneName().c_str());
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  content::RegisterAll();  // before the options: they list the scenes there are
  // Subcommands are picked out before the general options are parsed, as they have their own
  // tables. Shifting argv by one makes the subcommand's name its argv[0].
  if (argc >= 2 && std::string_view(argv[1]) == "dungeon") return RunDungeonCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::string_view(argv[1]) == "play") return RunPlayCommand(argc - 1, argv + 1);
  // It is enough that the variable is set; its value is not looked at.
  engine::log::SetConsoleEnabled(std::getenv("VELLMORA_SIM_LOG") != nullptr);
  SimOptions o;
  const cli::OptionTable table = SimOptionTable(o);
  // As in the subcommands, a negative result means go on, and others become the exit code.
  if (const int rc = cli::Report(table.Parse(argc - 1, argv + 1), table, kProgram); rc >= 0) return rc;
  // Covers scene runs and replays, not the subcommands above. Exceptions other than bad_alloc pass
  // through.
  try {
    return o.replay.empty() ? RunScene(o) : Replay(o);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory (a smaller --size may fit)\n", kProgram);
    return 1;
  }
}
