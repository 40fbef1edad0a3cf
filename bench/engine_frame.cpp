// One headless frame over 10,000 objects with 3 components each, beside the plain virtual-call loop it
// cannot beat.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/api.h"

namespace {

constexpr int kObjects = 10000;
constexpr int kPerObject = 3;

class Writer : public engine::Component {
 public:
  // Public so the plain loop below can call it directly.
  int value = 0;
  void Update() override { ++value; }
};

void EngineFrame(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  for (int i = 0; i < kObjects; ++i) {
    auto* go = engine::CreateGameObject("o");
    for (int k = 0; k < kPerObject; ++k) go->AddComponent<Writer>();
  }
  engine::Engine& eng = engine::Engine::Get();
  eng.RunFrame();
  for (auto _ : state) eng.RunFrame();
  state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
  engine::Engine::Reset();
}
BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

// The same 30,000 components, called straight from a list: the same memory, none of the engine's bookkeeping.
void PlainLoopOverTheSameComponents(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::Engine::Reset();
  std::vector<Writer*> writers;
  for (int i = 0; i < kObjects; ++i) {
    auto* go = engine::CreateGameObject("o");
    for (int k = 0; k < kPerObject; ++k) writers.push_back(go->AddComponent<Writer>());
  }
  for (auto _ : state) {
    for (Writer* w : writers) w->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
  engine::Engine::Reset();
}
BENCHMARK(PlainLoopOverTheSameComponents)->Unit(benchmark::kMicrosecond);

// Small objects allocated back to back: the best case for the cache.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainWriter final : PlainBase {
  int value = 0;
  void Update() override { ++value; }
};

void PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kObjects * kPerObject; ++i) items.push_back(std::make_unique<PlainWriter>());
  for (auto _ : state) {
    for (auto& p : items) p->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
}
BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
