// One headless frame over 10,000 objects with 3 components each, beside the plain virtual-call loop it
// cannot beat.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/object/api.h"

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

// What the engine's frame stands against: a dense list of update receivers with their started flag beside
// them, small objects allocated back to back (the best case for the cache), each started once and then updated
// through a virtual call. The file is built without devirtualization (see CMakeLists.txt): with every receiver
// of one type the compiler would otherwise inline the update and drop the call the loop is there to measure.
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Start() = 0;
  virtual void Update() = 0;
};
struct PlainWriter final : PlainBase {
  int value = 0;
  void Start() override { value = 0; }
  void Update() override { ++value; }
};

void PlainVirtualLoop(benchmark::State& state) {
  struct Receiver {
    PlainBase* receiver;
    bool started;
  };
  std::vector<std::unique_ptr<PlainBase>> owned;
  std::vector<Receiver> receivers;
  for (int i = 0; i < kObjects * kPerObject; ++i) {
    owned.push_back(std::make_unique<PlainWriter>());
    receivers.push_back({owned.back().get(), false});
  }
  for (auto _ : state) {
    for (Receiver& r : receivers) {
      if (!r.started) {
        r.started = true;
        r.receiver->Start();
      }
      r.receiver->Update();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kPerObject);
}
BENCHMARK(PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
