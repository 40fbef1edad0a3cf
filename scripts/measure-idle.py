#!/usr/bin/env python3
"""What an idle game in a window costs: the share of one core it burns and its peak memory, scene by scene.

usage: measure-idle.py [--game PATH] [--seconds N] [--passes N] [--scenes NAME,...] [--cpus LIST]

Each case starts the game in its own Xvfb display (xvfb-run), lets it settle for 3 s, then reads the processor
time the process used (user and system, from /proc) over N seconds (10 by default) with nothing touched, and
its peak resident memory (VmHWM) when it closes. The cases: every start scene (privacy, show, Home, Loop), the
pause menu (Loop, then Escape), and the Home scene with its window unmapped (hidden; Xvfb has no window manager
to grant a minimise, and the game treats a minimised window as a hidden one). The cases
run interleaved, PASSES times over (3 by default); the table gives each case's median and its range. With
--cpus the games are pinned to those processors (taskset), so a busy machine's other work lands elsewhere.

Needs xvfb-run and xdotool (bash scripts/install-deps.sh --measure). Exits 1 when a game cannot be started.
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_S = 3.0
# (case, scene, what is done to the window once it is up)
CASES = [
    ("privacy", "privacy", None),
    ("show", "show", None),
    ("Home", "Home", None),
    ("Loop", "Loop", None),
    ("pause menu", "Loop", "pause"),
    ("Home hidden", "Home", "hide"),
]
GOALS = {"shown": 25.0, "hidden": 2.0, "memory_mb": 80.0}


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_memory_mb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) / 1024.0
    return float("nan")


def find_game_pid(root_pid, name):
    # xvfb-run starts Xvfb and the game as its children (the game through a shell on some versions).
    todo, seen = [root_pid], set()
    while todo:
        pid = todo.pop()
        if pid in seen:
            continue
        seen.add(pid)
        try:
            if pathlib.Path(f"/proc/{pid}/comm").read_text().strip() == name[:15]:
                return pid
            children = pathlib.Path(f"/proc/{pid}/task/{pid}/children").read_text().split()
        except OSError:
            continue
        todo.extend(int(c) for c in children)
    return None


def run_case(game, scene, action, seconds, cpus, data_dir):
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh", "-c",
           # The game's display and its key, for xdotool, go to a file the script reads.
           'echo "$DISPLAY $XAUTHORITY" > "$0"; exec "$@"', str(data_dir / "display")]
    if cpus:
        cmd += ["taskset", "-c", cpus]
    cmd += [game, "--scene", scene, "--data-dir", str(data_dir)]
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        pid = None
        deadline = time.monotonic() + 10.0
        while pid is None and time.monotonic() < deadline and proc.poll() is None:
            time.sleep(0.1)
            pid = find_game_pid(proc.pid, os.path.basename(game))
        if pid is None:
            raise RuntimeError(f"the game did not start for scene {scene}")
        time.sleep(SETTLE_S)
        if action:
            display, key = (data_dir / "display").read_text().split()
            env = dict(os.environ, DISPLAY=display, XAUTHORITY=key)
            window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(pid)], env=env, check=True,
                                    capture_output=True, text=True, timeout=10).stdout.split()[0]
            if action == "pause":
                subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=env, check=True, timeout=10)
            elif action == "hide":
                subprocess.run(["xdotool", "windowunmap", window], env=env, check=True, timeout=10)
            time.sleep(1.0)
        start_cpu, start = cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        used = cpu_seconds(pid) - start_cpu
        share = 100.0 * used / (time.monotonic() - start)
        memory = peak_memory_mb(pid)
        return share, memory
    finally:
        os.killpg(proc.pid, 15)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, 9)
            proc.wait()


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", default="build/release/src/app/vellmora")
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--passes", type=int, default=3)
    ap.add_argument("--scenes", help="only these cases (comma-separated case names)")
    ap.add_argument("--cpus", help="taskset processor list for the games, e.g. 3 or 3,4")
    a = ap.parse_args()
    for tool in ("xvfb-run", "xdotool"):
        if not shutil.which(tool):
            print(f"measure-idle: {tool} is missing (bash scripts/install-deps.sh --measure)", file=sys.stderr)
            return 1
    if not os.access(a.game, os.X_OK):
        print(f"measure-idle: no game at {a.game} (build it first: make build-game)", file=sys.stderr)
        return 1
    cases = [c for c in CASES if not a.scenes or c[0] in a.scenes.split(",")]
    results = {c[0]: [] for c in cases}
    for _ in range(a.passes):
        for name, scene, action in cases:
            # A fresh data folder each time: every case starts as a first launch does.
            with tempfile.TemporaryDirectory(prefix="vellmora-idle-") as d:
                try:
                    results[name].append(run_case(os.path.abspath(a.game), scene, action, a.seconds, a.cpus,
                                                  pathlib.Path(d)))
                except (RuntimeError, subprocess.SubprocessError, OSError) as e:
                    print(f"measure-idle: {name}: {e}", file=sys.stderr)
                    return 1
    print(f"{'case':18} {'core % median':>14} {'range':>14} {'limit':>7} {'peak MB':>8}  met")
    for name, _, action in cases:
        shares = [r[0] for r in results[name]]
        memory = max(r[1] for r in results[name])
        limit = GOALS["hidden"] if action == "hide" else GOALS["shown"]
        median = statistics.median(shares)
        met = median < limit and memory <= GOALS["memory_mb"]
        print(f"{name:18} {median:14.1f} {min(shares):6.1f}-{max(shares):<7.1f} {'<' + format(limit, 'g'):>7} "
              f"{memory:8.1f}  {'met' if met else 'NOT MET'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
