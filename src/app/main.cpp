// vellmora: the game in a window. `vellmora --help` lists the options (see app/options.cpp).
//
// Without --scene the game starts where a player's first launch does: the privacy screen (which goes on to the
// start screen at once when consent is on file).
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/options.h"
#include "app/run_record.h"
#include "app/asset_check.h"
#include "app/startup.h"
#include "content/content.h"
#include "engine/object/api.h"
#include "engine/audio/audio.h"
#include "engine/data/files.h"
#include "engine/data/folder_lock.h"
#include "engine/object/frame_stats.h"
#include "engine/settings/settings.h"
#include "engine/data/texts.h"
#include "engine/render/render_service.h"
#include "engine/render/window_backend.h"
#include "engine/base/random.h"
#ifdef __EMSCRIPTEN__
#include "app/web_page.h"
#endif

namespace {

constexpr const char* kProgram = "vellmora";

std::string DefaultScene() {
  for (const char* name : {"privacy", "Home", "Loop", "training", "sandbox"})
    if (engine::SceneRegistry::Has(name)) return name;
  const auto names = engine::SceneRegistry::Names();
  return names.empty() ? std::string() : names.front();
}

}  // namespace

int main(int argc, char** argv) {
  content::RegisterAll();  // before the options: they list the scenes there are
  GameOptions o;
#ifdef __EMSCRIPTEN__
  const cli::OptionTable table = PageOptionTable(o);  // web/startup.js makes the page's address a command line
#else
  const cli::OptionTable table = GameOptionTable(o);
#endif
  if (const int rc = cli::Report(table.Parse(argc - 1, argv + 1), table, kProgram); rc >= 0) return rc;
  if (o.scene.empty()) o.scene = DefaultScene();
  if (o.scene.empty()) {
    std::fprintf(stderr, "%s: this build has no scenes to show\n", kProgram);
    return 1;
  }
  if (!CheckEssentialAssets(kProgram)) return 1;
  if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
  o.failures.Apply();
  ApplyLanguage(o.lang);
  if (o.seed >= 0) engine::Random::Seed(static_cast<std::uint64_t>(o.seed));
  if (std::string why; !StartupStep(
          kProgram, "cannot use the data folder", [] { return engine::files::LockDataFolder(); }, &why)) {
    // Started from a launcher, nobody reads standard error: the player is told in a box of its own.
    if (!engine::MissingDisplay()) {
      const std::string text = engine::Tr("startup.dataFolderUnusable") + "\n\n" + why;
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vellmora", text.c_str(), nullptr);
    }
    SDL_Quit();
    return 1;
  }
  if (const auto missing = engine::MissingDisplay()) {
    std::fprintf(stderr,
                 "%s: found no display to open the game's window on (%s).\n"
                 "vellmora-sim runs the game headless: see vellmora-sim --help.\n",
                 kProgram, missing->c_str());
    SDL_Quit();
    return 1;
  }

  engine::Engine& eng = engine::Engine::Get();
  if (!StartupStep(kProgram, "cannot open a window", [] { return engine::InstallWindowRenderer(); })) return 1;
  engine::InstallMixerAudio();                    // without a sound device it says so once and the game runs silent
  eng.service<engine::SettingsService>().Load();  // volumes, keys, UI scale and window mode from the data folder
  // A recorded run is seeded (the seed goes into the record) so that it can be played back.
  engine::FrameStats stats;
  auto clock = std::make_unique<engine::RealClock>();
#ifdef __EMSCRIPTEN__
  clock->Measure(&PageFrameStats());
#else
  if (o.frameStats) clock->Measure(&stats);
#endif
  std::unique_ptr<RunRecorder> recorder;
  if (o.record.empty())
    eng.SetClock(std::move(clock));
  else
    recorder = std::make_unique<RunRecorder>(
        o.seed >= 0 ? o.seed : static_cast<std::int64_t>(std::random_device()() >> 1), o.scene, std::move(clock));
  if (!StartupStep(kProgram, "cannot load the scene", [&] { return eng.LoadSceneNow(o.scene); })) return 1;
#ifdef __EMSCRIPTEN__
  RunInPage();
  return 0;
#endif
  for (int frame = 1; !eng.quitRequested() && (o.frames == 0 || frame <= o.frames); ++frame) {
    if (frame == o.frames && !o.screenshot.empty()) engine::SaveScreenshot(o.screenshot);
    eng.RunFrame();
  }
  const bool shotMissing = !o.screenshot.empty() && !eng.service<engine::RenderService>().screenshotSaved();
  if (o.frameStats) std::printf("%s\n", stats.Line().c_str());
  if (recorder && !StartupStep(kProgram, "cannot record the run", [&] { return recorder->Finish(o.record); })) {
    engine::Engine::Reset();
    SDL_Quit();
    return 1;
  }
  recorder.reset();
  engine::Engine::Reset();  // closes the window before SDL shuts down
  SDL_Quit();
  if (shotMissing) {
    std::fprintf(stderr, "%s: cannot save the screenshot to %s\n", kProgram, o.screenshot.c_str());
    return 1;
  }
  return 0;
}
