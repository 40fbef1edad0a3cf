// The main of every benchmark program: the game's content registered, then Google Benchmark's own main.
#include <benchmark/benchmark.h>

#include "content/content.h"

int main(int argc, char** argv) {
  content::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
