// vellmora: the game in a window.
//
//   vellmora [--scene NAME] [--data-dir D]
//
// Without --scene the game starts where a player's first launch does: the privacy screen once it exists,
// until then the hub (or the first playable scene there is: the dungeon, the training ground, the sandbox).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/api.h"
#include "engine/audio/audio.h"
#include "engine/files.h"
#include "engine/render/render_service.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr, "vellmora: %s\nusage: vellmora [--scene NAME] [--data-dir FOLDER]\n", why.c_str());
  return 2;
}

std::string DefaultScene() {
  for (const char* name : {"privacy", "Home", "Loop", "training", "sandbox"})
    if (engine::SceneRegistry::Has(name)) return name;
  const auto names = engine::SceneRegistry::Names();
  return names.empty() ? std::string() : names.front();
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--scene" && i + 1 < argc) {
      scene = argv[++i];
    } else if (a == "--data-dir" && i + 1 < argc) {
      engine::files::SetDataFolder(argv[++i]);
    } else if (a == "--help" || a == "-h") {
      return Usage("the game");
    } else {
      return Usage("unknown or incomplete option " + std::string(a));
    }
  }
  if (scene.empty()) scene = DefaultScene();
  if (scene.empty()) {
    std::fprintf(stderr, "vellmora: this build has no scenes to show\n");
    return 1;
  }
  if (!engine::SceneRegistry::Has(scene)) {
    std::string known;
    for (const auto& n : engine::SceneRegistry::Names()) known += " " + n;
    std::fprintf(stderr, "vellmora: no scene named '%s' (scenes:%s)\n", scene.c_str(), known.c_str());
    return 1;
  }

  engine::Engine& eng = engine::Engine::Get();
  eng.SetClock(std::make_unique<engine::RealClock>());
  if (!engine::InstallWindowRenderer()) {
    std::fprintf(stderr, "vellmora: cannot open a window (see the log above)\n");
    return 1;
  }
  engine::InstallMixerAudio();  // without a sound device it says so once and the game runs silent
  if (!eng.LoadSceneNow(scene)) return 1;
  while (!eng.quitRequested()) eng.RunFrame();
  engine::Engine::Reset();  // closes the window before SDL shuts down
  SDL_Quit();
  return 0;
}
