#!/usr/bin/env bash
# Configures the sanitizer tree (default build/asan): clang, Debug at -O1 (assertions on), the address and
# undefined-behaviour sanitizers on everything, the libraries instrumented for libFuzzer. One tree serves both the
# sanitizer tests (`make test-sanitize`) and the fuzz targets (`make fuzz`), so the game is compiled once for both.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
if [ -f "$build/CMakeCache.txt" ]; then
  grep -q '^VELLMORA_FUZZ:BOOL=ON' "$build/CMakeCache.txt" && exit 0
  echo "$build was configured without the fuzz targets (an older setup): configuring it anew"
  rm -rf "$build"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DVELLMORA_SANITIZE=ON \
  -DVELLMORA_FUZZ=ON "${launcher[@]}" >/dev/null
