#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer tree (build/asan, see configure-sanitize.sh) and runs each one for a
# fixed time over its seeds: the game's own data files and saves, plus every input that once broke a reader
# (fuzz/regressions/<target>/).
#   FUZZ_SECONDS  seconds per target (default 10)
#   FUZZ_FORK     fuzzing processes per target (default 1)
#   FUZZ_TARGETS  which targets (default: all)
#   FUZZ_BUILD    the tree (default build/asan)
# A crash, a sanitizer report or a broken reader promise stops the run with the input saved in build/asan/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-10}
fork=${FUZZ_FORK:-1}
build=${FUZZ_BUILD:-build/asan}
bash scripts/configure-sanitize.sh "$build"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzz_all

# The targets and their seed folders, one a line (fuzz/targets.txt).
declare -A seeds=()
all=()
while read -r name folders; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  seeds[$name]=$folders
  all+=("$name")
done <fuzz/targets.txt
targets=${FUZZ_TARGETS:-"${all[*]}"}
mkdir -p "$build/crashes"
for t in $targets; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  if [ -d "fuzz/regressions/$t" ] && [ -n "$(ls -A "fuzz/regressions/$t")" ]; then
    echo "== fuzz_$t: inputs that once broke it"
    "$build/fuzz/fuzz_$t" fuzz/regressions/"$t"/* 2>&1 | tail -n 1
  fi
  echo "== fuzz_$t: ${seconds}s"
  extra=()
  [ "$fork" -gt 1 ] && extra=(-fork="$fork")
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t-" "${extra[@]}" "$corpus" ${seeds[$t]} 2>&1 |
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY|fuzz check|Done" || true
  test "${PIPESTATUS[0]}" -eq 0
done
