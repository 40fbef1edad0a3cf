#!/usr/bin/env python3
"""One table of the frame-budget goals from the benchmarks' JSON results (make bench writes them).

usage: bench-summary.py RESULTS_FOLDER

Each goal names the benchmark (by the start of its name), the figure it reads (its time or one of its
counters), the limit and whether the figure must stay at or under it or strictly under it. A ratio goal divides
one figure by another. Repeated runs of a benchmark give their median. Exits 0 whether goals are met or not:
the table is the report.
"""
import json
import pathlib
import statistics
import sys

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# (what, benchmark name prefix, figure, [divisor prefix, divisor figure], limit, unit, strictly under)
GOALS = [
    ("Loop frame drawn at 1280x720, median", "BM_LoopFrame", "median_ms", None, 4.0, "ms", False),
    ("Loop frame drawn at 1280x720, 95th percentile", "BM_LoopFrame", "p95_ms", None, 12.0, "ms", False),
    ("Home frame drawn at 1280x720, 95th percentile", "BM_HomeFrame", "p95_ms", None, 16.7, "ms", False),
    ("HUD with 40 unchanged labels", "BM_HudFrameSteadyLabels/40", "time", None, 1.0, "ms", False),
    ("200 enemies fighting the player on a Loop floor, frame with physics step", "EnemiesRoomFrame/200/",
     "median_ms", None, 1.5, "ms", False),
    ("400 enemies on twice the floor / 200 enemies", "EnemiesRoomFrame/400/", "median_ms",
     ("EnemiesRoomFrame/200/", "median_ms"), 2.2, "x", False),
    ("800 enemies on twice the floor / 400 enemies", "EnemiesRoomFrame/800/", "median_ms",
     ("EnemiesRoomFrame/400/", "median_ms"), 2.2, "x", False),
    ("engine frame / bare virtual loop", "EngineFrame", "time", ("PlainVirtualLoop", "time"), 3.0, "x", False),
    ("whole 256x256 floor, Loop rooms", "BM_RoomFirstFloor/256/", "time", None, 2.0, "ms", True),
    ("floor growth 256 -> 512 (fourfold area), Loop rooms", "BM_RoomFirstFloor/512/", "time",
     ("BM_RoomFirstFloor/256/", "time"), 4.5, "x", False),
    ("floor growth 512 -> 1024 (fourfold area), Loop rooms", "BM_RoomFirstFloor/1024/", "time",
     ("BM_RoomFirstFloor/512/", "time"), 4.5, "x", False),
]


def load(folder):
    runs = {}
    for path in sorted(pathlib.Path(folder).glob("*.json")):
        try:
            data = json.loads(path.read_text())
        except (OSError, ValueError) as e:
            print(f"bench-summary: cannot read {path}: {e}", file=sys.stderr)
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                continue
            runs.setdefault(b["name"], []).append(b)
    return runs


def figure(runs, prefix, key):
    values = []
    for name, entries in runs.items():
        if not name.startswith(prefix):
            continue
        for b in entries:
            if key == "time":
                values.append(b["real_time"] * UNIT_MS[b.get("time_unit", "ns")])
            elif key in b:
                values.append(float(b[key]))
    return statistics.median(values) if values else None


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = load(argv[1])
    rows = []
    for what, prefix, key, divisor, limit, unit, strict in GOALS:
        value = figure(runs, prefix, key)
        if value is not None and divisor:
            below = figure(runs, *divisor)
            value = value / below if below else None
        if value is None:
            rows.append((what, "not run", f"{'<' if strict else '<='} {limit:g} {unit}", "", "not measured"))
            continue
        met = value < limit if strict else value <= limit
        rows.append((what, f"{value:.3g} {unit}", f"{'<' if strict else '<='} {limit:g} {unit}",
                     f"{value / limit:.2f}", "met" if met else "NOT MET"))
    header = ("goal", "measured", "limit", "ratio", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
