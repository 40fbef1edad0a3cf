// The music loops: what entering a floor of a new depth costs in time (the band's loop is rendered then, once)
// and what a loop holds in memory. The hub's loop is rendered when the hub is first built.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/sound/music.h"
#include "dungeon/depth_bands.h"

namespace {

// Each call asks for another band than the last, so each is rendered afresh, as on the first floor of a band.
void BM_RenderBandLoop(benchmark::State& state) {
  const auto bands = DepthBands::Game();
  std::vector<std::string> names;
  for (const DepthBand& band : bands->bands) names.push_back(band.music);
  std::size_t next = 0;
  double seconds = 0, bytes = 0;
  for (auto _ : state) {
    const engine::AudioClipPtr clip = DungeonMusic(names[next++ % names.size()]);
    seconds += clip->length();
    bytes += static_cast<double>(clip->samples().size() * sizeof(float));
    benchmark::DoNotOptimize(clip.get());
  }
  state.counters["loop_s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
  state.counters["loop_MB"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderBandLoop)->Unit(benchmark::kMillisecond);

void BM_HubLoopOnFirstUse(benchmark::State& state) {
  // Rendered on the first call of a run and shared afterwards: the one iteration is that first call.
  for (auto _ : state) benchmark::DoNotOptimize(HubMusic().get());
  state.counters["loop_s"] = HubMusic()->length();
  state.counters["loop_MB"] = static_cast<double>(HubMusic()->samples().size() * sizeof(float)) / 1e6;
}
BENCHMARK(BM_HubLoopOnFirstUse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
