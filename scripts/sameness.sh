#!/usr/bin/env bash
# Records what the game does, headless and seeded, so that a change meant to alter nothing can be checked byte for
# byte: generated and furnished floors, the state each scene leaves, the autoplay bot's lines and a screenshot of
# every scene.
#   scripts/sameness.sh BUILD_DIR OUT_DIR          records into OUT_DIR
#   cmp -r / diff -r BEFORE_DIR AFTER_DIR           compares two records
set -euo pipefail
build=${1:?usage: sameness.sh BUILD_DIR OUT_DIR}
out=${2:?usage: sameness.sh BUILD_DIR OUT_DIR}
sim="$build/src/app/vellmora-sim"
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data/xdg"

for seed in 1 2 3 7 42; do
  "$sim" dungeon --seed "$seed" >"$out/dungeon-$seed.txt"
  "$sim" dungeon --seed "$seed" --random-walk-rooms --width 64 --height 64 --min-room 14 14 >"$out/walk-$seed.txt"
  for floor in 0 5 30; do
    "$sim" dungeon --seed "$seed" --furnish --floor "$floor" --format json >"$out/furnish-$seed-$floor.json"
  done
done

for scene in privacy show Home Loop training sandbox; do
  rm -rf "$data/saves"
  "$sim" --scene "$scene" --frames 240 --seed 5 --data-dir "$data/saves" --dump-state "$out/state-$scene.json" \
    --screenshot "$out/shot-$scene.png" --lang zh >"$out/summary-$scene.txt"
done

for seed in 1 2 3; do
  "$sim" play --seed "$seed" --floors 8 >"$out/play-$seed.jsonl"
done
echo "recorded into $out"
