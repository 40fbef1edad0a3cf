// One off-screen 1280x720 frame of a 60x40 tile floor with 300 sprites, drawn by the software renderer.
// "GameView" uses the game's camera (about 27x15 tiles in view); "WholeFloor" zooms out until every tile shows.
// The picture stands still, so every frame is drawn whole: a still frame would not be drawn at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/object/api.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "engine/object/tilemap.h"

namespace {

// Painted like the game's art: shaded, speckled, outlined.
engine::SpritePtr Paint(const std::string& name, engine::Rgba base, std::uint32_t seed) {
  engine::Bitmap b(16, 16);
  b.FillEllipse(8, 9, 6, 5, base);
  b.Speckle(seed, 0.15f);
  b.TopLight(0.3f);
  // Drawn last, so neither the speckle nor the light alters the outline.
  b.Outline(base.Shade(-0.7f));
  return engine::MakeSprite(name, b, {0.5f, 0.2f});
}

// The layer is given pointers to these tiles, so a Floor has to outlive the scene. Frame declares
// it before the set-up and resets the engine before it goes out of scope.
struct Floor {
  engine::Tile stone{"stone", "bench_stone", 0, {255, 255, 255, 255}};
  engine::Tile moss{"moss", "bench_stone", 1, {255, 255, 255, 255}};
};

void SetUpScene(Floor& floor, float orthographicSize) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine& eng = engine::Engine::Reset();
  eng.SetClock(std::make_unique<engine::FixedClock>(1.0f / 60.0f));
  engine::InstallOffscreenRenderer(1280, 720);
  engine::Bitmap stone(16, 16, {92, 88, 104});
  stone.Speckle(7, 0.12f);
  stone.StrokeRect(0, 0, 16, 16, {70, 66, 80});
  engine::MakeSprite("bench_stone", stone);
  // Tinted only after the plain stone is registered, so both tiles share one speckle and border
  // and differ in colour alone.
  stone.Multiply({150, 255, 150});
  engine::MakeSprite("bench_stone_1", stone);

  auto* tiles = engine::CreateGameObject("Floor");
  auto* layer = tiles->AddComponent<engine::TileLayer>();
  tiles->AddComponent<engine::TileLayerRenderer>();
  // A fixed pattern with moss on every fifth tile of a row: x = 0, 5, 10 in row 0 and x = 1, 6, 11
  // in row 1. That makes 12 per row and 480 of the 2,400 tiles.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) layer->SetTile({x, y}, (x * 7 + y * 3) % 5 == 0 ? &floor.moss : &floor.stone);

  // The fixed seed scatters the sprites identically for both views, so only the camera differs
  // between them.
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> px(0.5f, 59.5f), py(0.5f, 39.5f), turn(0.0f, 360.0f);
  const engine::SpritePtr looks[] = {Paint("bench_slime", {90, 200, 110}, 1), Paint("bench_bat", {150, 90, 200}, 2),
                                     Paint("bench_coin", {240, 200, 60}, 3)};
  for (int i = 0; i < 300; ++i) {
    auto* go = engine::CreateGameObject("sprite");
    go->transform().SetPosition({px(rng), py(rng), 0.0f});
    if (i % 10 == 0) go->transform().SetEulerAngles({0.0f, 0.0f, turn(rng)});
    if (i % 2 == 0) go->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // Look and sorting order go together: sprite 4 is a bat at order 1. Each look gets 100
    // sprites.
    go->AddComponent<engine::SpriteRenderer>(looks[i % 3])->SetSortingOrder(i % 3);
  }
  auto* cam = engine::CreateGameObject("Main Camera");
  // The middle of the 60x40 floor.
  cam->transform().SetPosition({30.0f, 20.0f, 0.0f});
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(orthographicSize);
  eng.RunFrame();  // uploads every texture once
}

void Frame(benchmark::State& state, float orthographicSize) {
  Floor floor;
  SetUpScene(floor, orthographicSize);
  auto& rs = engine::Engine::Get().service<engine::RenderService>();
  rs.SetReuseUnchangedFrames(false);
  for (auto _ : state) engine::Engine::Get().RunFrame();
  state.counters["tiles"] = rs.lastFrame().tiles;
  state.counters["sprites"] = rs.lastFrame().sprites;
  engine::Engine::Reset();
}

void BM_RenderFrame_GameView(benchmark::State& state) { Frame(state, 7.5f); }
// The size is half the view's height: 21 shows 42 tiles vertically and, at 16:9, about 74 across,
// enough for the whole 60x40 floor.
void BM_RenderFrame_WholeFloor(benchmark::State& state) { Frame(state, 21.0f); }

}  // namespace

BENCHMARK(BM_RenderFrame_GameView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrame_WholeFloor)->Unit(benchmark::kMillisecond);
