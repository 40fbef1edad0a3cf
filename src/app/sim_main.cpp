// vellmora-sim: headless runs of the game — a scene for a number of frames, dumps and tools.
//
//   vellmora-sim --scene NAME --frames N [--seed S] [--data-dir D] [--fps F] [--screenshot out.png]
//                [--size WxH] [--input script.json] [--dump-state out.json]
//   vellmora-sim dungeon ...   (see README)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/sim_commands.h"
#include "content/state_dump.h"
#include "engine/api.h"
#include "engine/files.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/render_service.h"

namespace {

struct SimOptions {
  std::string scene;
  int frames = 60;
  long long seed = -1;
  float fps = 60.0f;
  std::string dataDir;
  std::string screenshot;
  std::string input;  // an input script played from the first frame on
  std::string dumpState;  // where the state after the last frame goes
  int width = 1280, height = 720;
};

int Usage(const char* why) {
  std::fprintf(stderr,
               "vellmora-sim: %s\n"
               "usage: vellmora-sim --scene NAME --frames N [--seed S] [--data-dir D] [--fps F]\n"
               "                    [--screenshot out.png] [--size WxH] [--input script.json]\n"
               "                    [--dump-state out.json]\n"
               "       vellmora-sim dungeon [options]   (dungeon dump, see README)\n",
               why);
  return 2;
}

bool ParseInt(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && end != text;
}

int RunScene(const SimOptions& o) {
  engine::log::SetConsoleEnabled(std::getenv("VELLMORA_SIM_LOG") != nullptr);
  if (o.seed >= 0) engine::Random::Seed(static_cast<std::uint64_t>(o.seed));
  if (!o.dataDir.empty()) engine::files::SetDataFolder(o.dataDir);
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / o.fps));
  if (!o.screenshot.empty() && !engine::InstallOffscreenRenderer(o.width, o.height)) return 1;
  engine::LogCapture log;
  if (!eng.LoadSceneNow(o.scene)) {
    std::fprintf(stderr, "vellmora-sim: no scene named '%s'\n", o.scene.c_str());
    return 1;
  }
  if (!o.input.empty()) {
    auto script = engine::InputScript::LoadFile(o.input);
    if (!script) {
      std::fprintf(stderr, "vellmora-sim: cannot read the input script '%s'\n", o.input.c_str());
      return 1;
    }
    engine::Input::service().Play(std::move(script));
  }
  int ran = 0;
  for (; ran < o.frames && !eng.quitRequested(); ++ran) eng.RunFrame();
  if (!o.screenshot.empty() && !engine::SaveScreenshot(o.screenshot)) return 1;
  if (!o.dumpState.empty() && !WriteStateDump(o.dumpState)) return 1;
  std::printf("scene=%s frames=%d time=%.2f objects=%zu errors=%zu warnings=%zu final_scene=%s\n", o.scene.c_str(),
              ran, static_cast<double>(engine::Time::time()), eng.scene().AllObjects().size(),
              log.Texts(engine::LogLevel::Error).size(), log.Texts(engine::LogLevel::Warning).size(),
              eng.activeSceneName().c_str());
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "error: %s\n", line.text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "dungeon") return RunDungeonCommand(argc - 1, argv + 1);
  SimOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long long v = 0;
    if (a == "--scene") {
      const char* s = next();
      if (!s) return Usage("--scene needs a name");
      o.scene = s;
    } else if (a == "--frames") {
      const char* s = next();
      if (!s || !ParseInt(s, v) || v < 0) return Usage("--frames needs a whole number");
      o.frames = static_cast<int>(v);
    } else if (a == "--seed") {
      const char* s = next();
      if (!s || !ParseInt(s, v) || v < 0) return Usage("--seed needs a whole number");
      o.seed = v;
    } else if (a == "--fps") {
      const char* s = next();
      if (!s || !ParseInt(s, v) || v <= 0) return Usage("--fps needs a positive whole number");
      o.fps = static_cast<float>(v);
    } else if (a == "--data-dir") {
      const char* s = next();
      if (!s) return Usage("--data-dir needs a folder");
      o.dataDir = s;
    } else if (a == "--screenshot") {
      const char* s = next();
      if (!s) return Usage("--screenshot needs a file name");
      o.screenshot = s;
    } else if (a == "--size") {
      const char* s = next();
      if (!s || std::sscanf(s, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0)
        return Usage("--size needs WIDTHxHEIGHT");
    } else if (a == "--input") {
      const char* s = next();
      if (!s) return Usage("--input needs a script file");
      o.input = s;
    } else if (a == "--dump-state") {
      const char* s = next();
      if (!s) return Usage("--dump-state needs a file name");
      o.dumpState = s;
    } else {
      return Usage(("unknown option " + std::string(a)).c_str());
    }
  }
  if (o.scene.empty()) return Usage("--scene is required");
  return RunScene(o);
}
