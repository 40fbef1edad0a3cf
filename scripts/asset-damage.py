#!/usr/bin/env python3
"""The asset damage matrix: every data file of assets/ damaged in every way, played through the real programs.

For each file and each kind of damage the script copies assets/ to a scratch folder, damages that one file, and
runs `vellmora-sim` on the scene that reads it (VELLMORA_ASSETS pointing at the copy). A case passes when
  - the program neither aborts nor crashes (exit status 0 or 1),
  - no sanitizer reports anything (run it with --build build/asan to have the sanitizers look),
  - a start it refuses (exit status 1) says why in one line on standard error, naming the file,
  - a run it finishes logs the damage once, not once a frame: no error line more than --most-repeats times (an
    error per object that uses the file, say), at most --most-errors in all,
  - a file that cannot be read at all (empty, cut short, garbage, nested too deep) is named somewhere; a missing
    one is told (the animation library, which reads whatever files its folder holds, tells what it lacks instead:
    the controllers it cannot find).

    python3 scripts/asset-damage.py                    # the whole matrix with build/release, all cores
    python3 scripts/asset-damage.py --build build/asan --jobs 4
    python3 scripts/asset-damage.py --files data/player/player_stats.json --kinds missing,garbage

It prints one line per failing case and closes with the counts; the exit status is 1 when any case failed.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Damages that leave no JSON to read: the reader must say so, naming the file.
UNREADABLE = ("missing", "empty", "truncated", "garbage", "deep")
KINDS = ("missing", "empty", "truncated", "garbage", "big", "negative", "zero", "types", "deep")

# Walk styles the generator offers but no scene uses (the game walks its caves with big_cave_walk.json).
UNREAD = ("data/dungeon/room_walk.json", "data/dungeon/tight_room_walk.json")

# The scene that reads a file, by the first folder that matches its path.
SCENES = (
    ("data/economy/", "Home"),
    ("data/training/", "training"),
    ("data/weapons/", "training"),
    ("data/sandbox_tuning.json", "sandbox"),
    ("data/input/", "Home"),
    ("data/player/", "Home"),
    ("anim/npc", "Home"),
    ("anim/economy.json", "Home"),
    ("anim/sandbox_room.json", "sandbox"),
    ("", "Loop"),
)


# Skills and their projectiles are only built once used: these files are played with the skill key pressed.
SKILL_FILES = ("anim/player_skills.json", "anim/projectiles.json")
SKILL_SCRIPT = {"events": [{"frame": 5, "tap": "K", "frames": 30}, {"frame": 50, "tap": "5", "frames": 2},
                           {"frame": 70, "tap": "K", "frames": 5}, {"frame": 120, "tap": "K", "frames": 40}]}


def scene_for(name):
    if name in SKILL_FILES:
        return "training"
    return next(scene for prefix, scene in SCENES if name.startswith(prefix))


def replace_values(value, change):
    if isinstance(value, dict):
        return {k: replace_values(v, change) for k, v in value.items()}
    if isinstance(value, list):
        return [replace_values(v, change) for v in value]
    return change(value)


def every_number(number):
    def change(v):
        return number if isinstance(v, (int, float)) and not isinstance(v, bool) else v
    return change


def wrong_type(v):
    # Numbers become texts, texts numbers, switches lists.
    if isinstance(v, bool):
        return [v]
    if isinstance(v, (int, float)):
        return str(v)
    if isinstance(v, str):
        return 7
    return v


def damaged(text, kind, seed):
    """The damaged file's bytes, or None for a missing file."""
    if kind == "missing":
        return None
    if kind == "empty":
        return b""
    if kind == "truncated":
        return text[: len(text) // 2]
    if kind == "garbage":
        rng = random.Random(seed)
        return bytes(rng.randrange(256) for _ in range(max(64, len(text) // 4)))
    if kind == "deep":
        return b"[" * 100000 + text + b"]" * 100000
    value = json.loads(text)
    change = {"big": every_number(1e20), "negative": every_number(-1e20), "zero": every_number(0),
              "types": wrong_type}[kind]
    return json.dumps(replace_values(value, change), ensure_ascii=False).encode()


SANITIZER = re.compile(r"runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer")


def judge(name, kind, status, err, args):
    """What is wrong with one run, or None."""
    if status not in (0, 1):
        return f"exit status {status}"
    if SANITIZER.search(err):
        return "sanitizer report: " + SANITIZER.search(err).group(0)
    lines = [line for line in err.splitlines() if line.strip()]
    base = os.path.basename(name)
    if status == 1:
        if len(lines) != 1:
            return f"a refused start printed {len(lines)} lines"
        if base not in lines[0]:
            return "a refused start does not name the file: " + lines[0]
        return None
    errors = [line for line in lines if line.startswith("error: ")]
    repeated = [text for text, n in collections.Counter(errors).items() if n > args.most_repeats]
    if repeated:
        return f"an error logged {collections.Counter(errors)[repeated[0]]} times: {repeated[0][:160]}"
    if len(errors) > args.most_errors:
        return f"{len(errors)} errors: {errors[-1][:160]}"
    if kind == "missing" and not errors:
        return "the missing file is not told"
    if kind in UNREADABLE and kind != "missing" and not any(base in line for line in errors):
        return "the damage is not named"
    return None


def run_case(args, name, kind):
    source = os.path.join(ROOT, "assets")
    with tempfile.TemporaryDirectory(prefix="vellmora-damage-") as scratch:
        assets = os.path.join(scratch, "assets")
        shutil.copytree(source, assets)
        path = os.path.join(assets, name)
        with open(path, "rb") as f:
            text = f.read()
        bytes_ = damaged(text, kind, seed=hash(name) & 0xFFFF)
        if bytes_ is None:
            os.remove(path)
        else:
            with open(path, "wb") as f:
                f.write(bytes_)
        env = dict(os.environ, VELLMORA_ASSETS=assets, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        env.pop("VELLMORA_SIM_LOG", None)
        frames = max(args.frames, 240) if name in SKILL_FILES else args.frames
        command = [args.sim, "--scene", scene_for(name), "--frames", str(frames), "--seed", "1",
                   "--data-dir", os.path.join(scratch, "saves")]
        if name in SKILL_FILES:
            script = os.path.join(scratch, "skills.json")
            with open(script, "w") as f:
                json.dump(SKILL_SCRIPT, f)
            command += ["--input", script]
        try:
            done = subprocess.run(command, env=env, capture_output=True, timeout=args.timeout)
        except subprocess.TimeoutExpired:
            return name, kind, f"no end within {args.timeout} s"
        err = done.stderr.decode(errors="replace")
        return name, kind, judge(name, kind, done.returncode, err, args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", help="the build tree holding vellmora-sim")
    parser.add_argument("--sim", default="", help="the vellmora-sim to run (default: the one in --build)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--files", default="", help="comma-separated asset paths (default: every .json file)")
    parser.add_argument("--kinds", default=",".join(KINDS), help="comma-separated kinds: " + ",".join(KINDS))
    parser.add_argument("--frames", type=int, default=120)
    parser.add_argument("--most-errors", type=int, default=100, help="errors a finished run may log (one a refused record)")
    parser.add_argument("--most-repeats", type=int, default=10, help="times one error may be logged")
    parser.add_argument("--timeout", type=int, default=300)
    args = parser.parse_args()
    args.sim = args.sim or os.path.join(ROOT, args.build, "src", "app", "vellmora-sim")
    if not os.access(args.sim, os.X_OK):
        sys.exit(f"asset-damage: no vellmora-sim in {args.build} (build it first)")
    names = [f for f in args.files.split(",") if f] or sorted(
        os.path.relpath(os.path.join(folder, f), os.path.join(ROOT, "assets"))
        for folder, _, files in os.walk(os.path.join(ROOT, "assets")) for f in files if f.endswith(".json"))
    skipped = [n for n in names if n in UNREAD]
    names = [n for n in names if n not in UNREAD]
    kinds = [k for k in args.kinds.split(",") if k]
    unknown = set(kinds) - set(KINDS)
    if unknown:
        sys.exit("asset-damage: unknown kinds " + ", ".join(sorted(unknown)))
    cases = [(n, k) for n in names for k in kinds]
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for name, kind, problem in pool.map(lambda c: run_case(args, *c), cases):
            if problem:
                failed.append((name, kind, problem))
                print(f"FAIL {name} {kind}: {problem}", flush=True)
    by_kind = collections.Counter(kind for _, kind, _ in failed)
    print(f"asset damage: {len(names)} files x {len(kinds)} kinds = {len(cases)} runs, {len(failed)} failed" +
          ("".join(f", {k} {n}" for k, n in sorted(by_kind.items())) if failed else "") +
          (f" ({len(skipped)} files no program reads left out)" if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
