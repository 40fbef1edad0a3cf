#include "app/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/scenes/state_dump.h"
#include "engine/object/api.h"

namespace {

engine::FrameStats gStats;

void PageFrame() {
  static bool first = true;
  engine::Engine::Get().RunFrame();
  if (first) {
    first = false;
    // Navigation to the first drawn frame, for the page's start time.
    EM_ASM(if (Module.vellmoraFirstFrame) Module.vellmoraFirstFrame(););
  }
}

}  // namespace

engine::FrameStats& PageFrameStats() { return gStats; }

void RunInPage() {
  EM_ASM(Module.vellmoraRunning = true;);
  emscripten_set_main_loop(PageFrame, 0, false);
}

/// For the page's test: the active scene, the player and the enemies (as vellmora-sim --dump-state writes them)
/// and the frame statistics, as one JSON text. The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vellmora_debug_state() {
  static std::string text;
  nlohmann::ordered_json state = StateDump();
  const engine::FrameStats::Summary s = gStats.Summarize();
  state["frameStats"] = {{"frames", s.frames},
                         {"fps", s.fps},
                         {"workMedianMs", s.workMedianMs},
                         {"workP95Ms", s.workP95Ms},
                         {"intervalMedianMs", s.intervalMedianMs},
                         {"intervalP95Ms", s.intervalP95Ms}};
  text = state.dump();
  return text.c_str();
}

/// The tab went into the background (web/startup.js): the game takes it as a lost focus, as a desktop window's, and
/// pauses with its menu open. SDL's own word for it (a hidden window) also comes while the page starts.
extern "C" EMSCRIPTEN_KEEPALIVE void vellmora_page_hidden() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
}

/// Starts the frame statistics afresh (the test measures Loop alone).
extern "C" EMSCRIPTEN_KEEPALIVE void vellmora_reset_frame_stats() { gStats = engine::FrameStats{}; }
