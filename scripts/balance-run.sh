#!/usr/bin/env bash
# The difficulty curve in one command: the bot plays new games for the shallow bands and starts from made-up
# saves for the deep ones, then the band table is printed (and kept in OUT/bands.md).
#
#   scripts/balance-run.sh OUT [--quick] [--builds] [--build-seeds N] [--sim PATH] [--jobs K]
#
# Shallow bands: SEEDS new games of 25 trips each. Deep bands: one trip from floors 25, 35, ... 95 with
# k·floor² gold spent at the trainers the bot's way and 4·floor in the pocket, where k is what the new games
# spent by their last trip over its floor squared (the median of the seeds): the deep characters are as rich
# as the bot's own play makes them. --builds adds the single-attribute builds (all of that gold on health,
# attack, defence or regeneration) at the deep floors, one table each; --build-seeds N plays N seeds a floor
# for them instead of as many as the deep bands. --quick plays 20 new games instead of 100, and 50 seeds from
# each deep floor (a deep trip is short; fewer would leave a band to chance).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=""
seeds=100
deep_seeds=100
build_seeds=
jobs=4
builds=0
sim="$root/build/release/src/app/vellmora-sim"
while [ $# -gt 0 ]; do
    case "$1" in
        --quick) seeds=20 deep_seeds=50 ;;
        --builds) builds=1 ;;
        --build-seeds) build_seeds="$2"; shift ;;
        --sim) sim="$2"; shift ;;
        --jobs) jobs="$2"; shift ;;
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "balance-run.sh: unknown option $1" >&2; exit 2 ;;
        *) out="$1" ;;
    esac
    shift
done
[ -n "$out" ] || { echo "usage: balance-run.sh OUT [--quick] [--builds] [--build-seeds N] [--sim PATH] [--jobs K]" >&2; exit 2; }
[ -x "$sim" ] || { echo "balance-run.sh: no simulator at $sim (build vellmora-sim first)" >&2; exit 1; }
mkdir -p "$out"
scratch=$(mktemp -d "${TMPDIR:-/dev/shm}/balance.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
start=$SECONDS

# play SEEDS OPTIONS...: the bot from seed 1 on.
play() { local n=$1; shift; nice "$sim" play --seed 1 --seeds "$n" --jobs "$jobs" "$@"; }

# One trip from a made-up save at floor $1 for every seed; extra options go to balance-saves.py.
deep() {
    local floor=$1; shift
    local saves="$scratch/saves-$floor$*"
    saves=${saves// /}
    python3 "$root/scripts/balance-saves.py" "$saves" --seeds "$deep_seeds" --floor "$floor" \
        --spend "$(python3 -c "print(round($factor * $floor * $floor))")" --gold $((4 * floor)) "$@"
    play "$deep_seeds" --floors 1 --data-dir "$saves"
}

play "$seeds" --floors 25 > "$out/new-games.jsonl"
# The gold factor: each seed's gold spent over its whole run against the floor it ended on, squared.
factor=$(python3 - "$out/new-games.jsonl" <<'PY'
import json, statistics, sys
spent, level = {}, {}
for line in open(sys.argv[1]):
    r = json.loads(line)
    spent[r["seed"]] = spent.get(r["seed"], 0.0) + r["goldSpent"]
    level[r["seed"]] = r["level"] + (r["outcome"] == "exit")
print(round(statistics.median(spent[s] / max(level[s], 1.0) ** 2 for s in spent), 2))
PY
)
echo "gold spent by floor f in the new games: $factor·f²" | tee "$out/factor.txt"
for floor in 25 35 45 55 65 75 85 95; do
    deep "$floor" > "$out/floor-$floor.jsonl"
done
cat "$out/new-games.jsonl" "$out"/floor-*.jsonl | python3 "$root/scripts/balance-table.py" --bands | tee "$out/bands.md"

if [ "$builds" = 1 ]; then
    deep_seeds=${build_seeds:-$deep_seeds}
    for build in 0:health 2:attack 3:defence 4:regeneration; do
        index=${build%%:*} name=${build#*:}
        for floor in 25 35 45 55 65 75 85 95; do
            deep "$floor" --train "$index"
        done > "$out/build-$name.jsonl"
        echo "all gold on $name:"
        python3 "$root/scripts/balance-table.py" --bands "$out/build-$name.jsonl"
    done | tee "$out/builds.md"
fi
echo "balance-run.sh: $seeds new games, $deep_seeds seeds a deep floor or build, in $((SECONDS - start)) s; deep saves spent $factor·floor² gold" | tee -a "$out/bands.md"
