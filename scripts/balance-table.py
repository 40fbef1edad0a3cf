#!/usr/bin/env python3
"""Reads the lines of `vellmora-sim play` (standard input or files) and prints the balance tables in Markdown:
one row per band of ten floors (0-9, 10-19, ...), one per floor value the trips went down at, and one per trip
number of the runs. `--bands` prints the band table alone (the difficulty curve).

    TMPDIR=/dev/shm vellmora-sim play --seed 1 --seeds 100 --jobs 4 --floors 20 | python3 scripts/balance-table.py

Deep bands are measured from made-up saves (scripts/balance-saves.py) at chosen floors and builds.
"""
import fileinput
import json
import sys
from collections import defaultdict

FIGURES = ["time", "hubTime", "damageTaken", "damageDealt", "kills", "goldEarned", "goldSpent", "goldLost"]


def band(level):
    low = int(level // 10) * 10
    return f"{low}-{low + 9}"


def table(title, groups):
    head = ["trips", "exit %", "death %", "timeout %"] + [f"mean {f}" for f in FIGURES] + ["new games"]
    print(f"| {title} | " + " | ".join(head) + " |")
    print("|" + "---|" * (len(head) + 1))
    for key in sorted(groups, key=lambda k: int(k.split("-")[0]) if isinstance(k, str) else k):
        rows = groups[key]
        n = len(rows)
        share = lambda o: 100.0 * sum(r["outcome"] == o for r in rows) / n
        means = [sum(r[f] for r in rows) / n for f in FIGURES]
        cells = [str(n), f"{share('exit'):.0f}", f"{share('death'):.0f}", f"{share('timeout'):.0f}"]
        cells += [f"{m:.1f}" for m in means] + [str(sum(r["newGames"] for r in rows))]
        name = key if isinstance(key, str) else f"{key:g}"
        print(f"| {name} | " + " | ".join(cells) + " |")
    print()


def main():
    bands_only = "--bands" in sys.argv[1:]
    files = [a for a in sys.argv[1:] if a != "--bands"]
    lines = [json.loads(l) for l in fileinput.input(files) if l.strip()]
    by_band, by_level, by_trip = defaultdict(list), defaultdict(list), defaultdict(list)
    for r in lines:
        by_band[band(r["level"])].append(r)
        by_level[r["level"]].append(r)
        by_trip[r["floor"]].append(r)
    seeds = len({r["seed"] for r in lines})
    deepest = defaultdict(float)
    for r in lines:
        if r["outcome"] == "exit":
            deepest[r["seed"]] = max(deepest[r["seed"]], r["level"] + 1)
    print(f"{len(lines)} trips, {seeds} seeds; deepest floor reached: mean "
          f"{sum(deepest.values()) / max(seeds, 1):.2f}, most {max(deepest.values(), default=0):g}\n")
    table("floors", by_band)
    if bands_only:
        return
    table("floor value", by_level)
    table("trip", by_trip)


if __name__ == "__main__":
    main()
