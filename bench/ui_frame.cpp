// One HUD frame on the software renderer: labels whose text stays the same reuse their rendered glyph runs;
// labels that change every frame (a countdown, damage numbers) pay for shaping and upload.
#include <SDL.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/object/api.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"

namespace {

// Draws without a window: the canvas fills the draw list, and the list is replayed through a
// software renderer into a surface in memory. The surface and renderer belong to this struct and
// are freed in its destructor.
struct Hud {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  engine::DrawList list;
  engine::Canvas* canvas = nullptr;
  std::vector<engine::Text*> labels;

  explicit Hud(int labelCount) {
    engine::log::SetConsoleEnabled(false);
    engine::Engine::Reset();
    engine::Screen::SetSize(1280, 720);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);  // as off-screen frames
    renderer = SDL_CreateSoftwareRenderer(surface);
    canvas = engine::MakeCanvas("HUD");
    auto& root = canvas->transform();
    engine::MakeSlider(root, "HP", engine::UiPlace::At({0, 1}, {20, -20}, {320, 26}), {0.86f, 0.2f, 0.22f, 1})
        ->SetValue(0.7f);
    engine::MakeSlider(root, "MP", engine::UiPlace::At({0, 1}, {20, -56}, {320, 22}), {0.25f, 0.5f, 0.95f, 1})
        ->SetValue(0.4f);
    engine::MakeJoystick(root, "Stick", engine::UiPlace::At({0, 0}, {60, 60}, {260, 260}));
    for (const char* name : {"攻击", "技能", "后跳", "菜单"})
      engine::MakeButton(root, name, name, engine::UiPlace::At({1, 0}, {-60, 60}, {130, 130}));
    // Rows repeat after 20 labels: i = 19 sits at -40 - 30 * 19 = -610, and i = 20 is back at -40,
    // so with 40 labels each row holds two, one over the other.
    for (int i = 0; i < labelCount; ++i)
      labels.push_back(engine::MakeLabel(
          root, "Label", "地下3层 <color=red>金币</color> 1280",
          engine::UiPlace::At({0.5f, 1}, {0, -40.0f - 30.0f * static_cast<float>(i % 20)}, {500, 40}), 24));
  }
  // Order matters: textures are released while their renderer still exists, and the surface goes
  // last because the renderer draws into it.
  ~Hud() {
    engine::Engine::Reset();
    engine::ReleaseSdlTextures(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Draw() {
    list.Reset();
    canvas->DrawScreen(list, 1280, 720);
    list.Replay(renderer, nullptr);
    // SDL may queue draw commands; flushing runs them now, so the pixel work is counted in the
    // iteration that asked for it.
    SDL_RenderFlush(renderer);
  }
};

void BM_HudFrameSteadyLabels(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  hud.Draw();  // first frame renders and caches every run
  for (auto _ : state) hud.Draw();
  state.SetLabel("ms per frame with unchanged labels");
}
BENCHMARK(BM_HudFrameSteadyLabels)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_HudFrameChangingLabels(benchmark::State& state) {
  Hud hud(static_cast<int>(state.range(0)));
  // Counts on across labels and frames, so no text repeats within a run: with 10 labels the first
  // frame shows 0 to 9, the second 10 to 19.
  int n = 0;
  for (auto _ : state) {
    for (engine::Text* t : hud.labels) t->SetText("剩余时间 " + std::to_string(n++));
    hud.Draw();
  }
  state.SetLabel("ms per frame when every label changes");
}
BENCHMARK(BM_HudFrameChangingLabels)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
