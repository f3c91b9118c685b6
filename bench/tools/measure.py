#!/usr/bin/env python3
"""Frame work, start-up and CPU share of one or more builds of the game, side by side in one run.

Run it inside one X server with the software renderer, for example:
  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/tools/measure.py \
      before=build/before/coopshot after=build/test/coopshot

Frame work: each scene runs at --fps 480 (a 2 ms frame, shorter than any scene's work at 1080p), so
the time between two presents, less the time the presenting thread slept (SDL_Delay, sleep_for or
any other sleep), is the work of one frame (events, the engine's frame, drawing, present);
present_timer.so records both.
Start-up: process start to the first present (--frames 1), median of several runs, beside an
empty SDL program's first frame, for each scene a start can open on (a level's is its weapon
choice); "cold" gives each run an empty cache folder (a first start), "warm" lets the runs share
one (every later start). CPU: the main menu paced at 60 fps for 10 s, CPU seconds per
wall second. Blended screens: the renderer's own count (--stats) of pixels drawn with blending
per frame, in window areas. Peak RSS: the process's, from the kernel. Prints one JSON object per
figure and a table at the end.

Options before the builds: --window WxH (default 1920x1080; the X server must be at least as
large), --cpus LIST (each run under `taskset -c LIST`, e.g. 0,1), --runs N (start-ups per figure,
default 7), --no-frames / --no-startup / --no-cpu (leave those figures out). Every build first
starts each scene once, so its cache holds what a later start finds.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
TOOLS = os.path.join(ROOT, "build", "tools")
SHIM = os.path.join(TOOLS, "present_timer.so")
EMPTY = os.path.join(TOOLS, "empty_sdl")
BUDGET_MS = 1000.0 / 60

SCENES = [
    ("menu", ["--scene", "MainMenu", "--seconds", "10"]),
    ("level select", ["--scene", "LevelSelectScene", "--seconds", "10"]),
    ("weapon choice", ["--scene", "LevelScene", "--level", "7", "--seconds", "6"]),
    ("level 8 + tally (bot)", ["--scene", "LevelScene", "--level", "7", "--autoplay", "0.6", "--seconds", "75"]),
    ("flap game", ["--scene", "Bonus", "--seconds", "20"]),
    ("completed scene", ["--scene", "CompletedScene", "--seconds", "10"]),
]
# A level opens on its weapon choice: that is its first present.
STARTUP = [("intro", ["--scene", "Intro"]), ("menu", ["--scene", "MainMenu"]),
           ("level select", ["--scene", "LevelSelectScene"]),
           ("weapon choice (level 8)", ["--scene", "LevelScene", "--level", "7"]),
           ("flap game", ["--scene", "Bonus"]), ("match", ["--scene", "MultiplayerScene"]),
           ("completed scene", ["--scene", "CompletedScene"])]


def build_tools():
    os.makedirs(TOOLS, exist_ok=True)
    newest = max(os.path.getmtime(os.path.join(HERE, f)) for f in ("present_timer.c", "empty_sdl.c"))
    if all(os.path.exists(t) and os.path.getmtime(t) > newest for t in (SHIM, EMPTY)):
        return  # built already (several runs may share them)
    subprocess.check_call(["gcc", "-O2", "-shared", "-fPIC", "-o", SHIM, os.path.join(HERE, "present_timer.c"), "-ldl"])
    flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "sdl2"], text=True).split()
    subprocess.check_call(["gcc", "-O2", "-o", EMPTY, os.path.join(HERE, "empty_sdl.c")] + flags)


# Each build keeps its own cache folder: builds whose sounds or art differ would otherwise
# replace each other's cached files, and every "warm" start would be a first one.
WARM_CACHES = {}


def warm_cache(program):
    if program not in WARM_CACHES:
        WARM_CACHES[program] = tempfile.mkdtemp(prefix="coopshot-cache-")
    return WARM_CACHES[program]


WINDOW = "1920x1080"
CPUS = None
RUNS = 7


def run(program, args, fps=None, cache=None, stats=None):
    """Runs once; returns (present times in ms on CLOCK_MONOTONIC, spawn time, rusage, wall)."""
    with tempfile.TemporaryDirectory() as data, tempfile.NamedTemporaryFile(suffix=".txt") as out, \
            tempfile.TemporaryDirectory() as cold:
        env = dict(os.environ, LD_PRELOAD=SHIM, PRESENT_TIMER_OUT=out.name,
                   SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null", XDG_CACHE_HOME=warm_cache(program))
        if cache == "cold":
            env["XDG_CACHE_HOME"] = cold
        cmd = [program] + args
        if os.path.basename(program) != "empty_sdl":
            cmd += ["--window", WINDOW, "--data-dir", data, "--seed", "7"]
            if fps:
                cmd += ["--fps", str(fps)]
            if stats is not None:
                cmd += ["--stats"]
        if CPUS:
            cmd = ["taskset", "-c", CPUS] + cmd
        start = time.monotonic() * 1000
        p = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE if stats is not None else subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True)
        if stats is not None:
            for line in p.stdout:
                if line.startswith("{"):
                    try:
                        stats.append(json.loads(line))
                    except ValueError:
                        pass
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.monotonic() * 1000 - start
        with open(out.name) as f:
            rows = [line.split() for line in f if line.strip()]
        stamps = [(float(r[0]), float(r[1])) for r in rows]
        return stamps, start, usage, wall


def pct(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(round(q / 100 * (len(s) - 1))))]


def frame_work(program, args):
    stats = []
    stamps, _, usage, _ = run(program, args, fps=480, stats=stats)
    # The first frame is start-up; each later one is its interval less its sleep.
    work = [b[0] - a[0] - b[1] for a, b in zip(stamps[1:], stamps[2:])]
    if not work:
        return {"frames": 0}
    # Blended screens: the scene that ran longest (a level's weapon choice and tally included).
    scenes = [j for j in stats if "frames" in j]
    longest = max(scenes, key=lambda j: j["frames"], default={})
    return {"frames": len(work), "p50": pct(work, 50), "p95": pct(work, 95), "p99": pct(work, 99),
            "max": max(work), "over_budget_pct": 100.0 * sum(w > BUDGET_MS for w in work) / len(work),
            "blended_screens": longest.get("blended_screens_per_frame", float("nan")),
            "peak_rss_mb": usage.ru_maxrss / 1024}


def first_frame_ms(program, args, cache=None):
    stamps, start, _, _ = run(program, args, cache=cache)
    return stamps[0][0] - start if stamps else float("nan")


def cpu_share(program):
    _, _, usage, wall = run(program, ["--scene", "MainMenu", "--seconds", "10"], fps=60)
    return 100.0 * (usage.ru_utime + usage.ru_stime) * 1000 / wall


def main():
    global WINDOW, CPUS, RUNS
    args = sys.argv[1:]
    startup = cpu = frames = True
    while args and args[0].startswith("--"):
        opt = args.pop(0)
        if opt == "--window":
            WINDOW = args.pop(0)
        elif opt == "--cpus":
            CPUS = args.pop(0)
        elif opt == "--runs":
            RUNS = int(args.pop(0))
        elif opt == "--no-startup":
            startup = False
        elif opt == "--no-cpu":
            cpu = False
        elif opt == "--no-frames":
            frames = False
        else:
            sys.exit(f"unknown option {opt}\n" + __doc__)
    builds = [a.split("=", 1) for a in args]
    if not builds or any(len(b) != 2 for b in builds):
        sys.exit(__doc__)
    build_tools()
    load_before = os.getloadavg()
    names = [n for n, _ in builds]
    results = {name: {} for name in names}
    # Each figure is taken from every build back to back (start-ups alternate run by run), so a
    # change in the machine's load weighs on all of them alike.
    for _, sargs in STARTUP:
        for _, program in builds:
            run(program, sargs + ["--frames", "30"])
    for scene, args in SCENES if frames else []:
        for name, program in builds:
            results[name][scene] = frame_work(program, args)
            print(json.dumps({"build": name, "scene": scene,
                              **{k: round(v, 2) for k, v in results[name][scene].items()}}), flush=True)
    empties = []
    for scene, sargs in STARTUP if startup else []:
        for cache in ("cold", "warm"):
            times = {name: [] for name in names}
            for _ in range(RUNS):
                empties.append(first_frame_ms(EMPTY, []))
                for name, program in builds:
                    times[name].append(first_frame_ms(program, sargs + ["--frames", "1"],
                                                      cache="cold" if cache == "cold" else None))
            for name in names:
                results[name][f"start {scene} {cache}"] = statistics.median(times[name])
    empty = statistics.median(empties) if empties else float("nan")
    print(json.dumps({"empty_sdl_first_frame_ms": round(empty, 1)}), flush=True)
    for name in names:
        for scene, _ in STARTUP if startup else []:
            for cache in ("cold", "warm"):
                ms = results[name][f"start {scene} {cache}"]
                print(json.dumps({"build": name, "first_frame": scene, "cache": cache, "ms": round(ms, 1),
                                  "ratio_to_empty": round(ms / empty, 2)}), flush=True)
    for _ in range(2 if cpu else 0):
        for name, program in builds:
            results[name].setdefault("cpu runs", []).append(cpu_share(program))
    for name in names:
        results[name]["cpu"] = statistics.mean(results[name].get("cpu runs", [float("nan")]))
        print(json.dumps({"build": name, "menu_cpu_pct_of_core": round(results[name]["cpu"], 1)}), flush=True)

    print()
    # Other work on the machine weighs on every figure: its load, as the kernel averages it.
    load_after = os.getloadavg()
    print(f"window {WINDOW}, " + (f"taskset -c {CPUS}" if CPUS else f"all {len(os.sched_getaffinity(0))} cores") +
          f"; load average (1 min) {load_before[0]:.1f} at the start, {load_after[0]:.1f} at the end")
    print("| figure | " + " | ".join(names) + " |")
    print("|---|" + "---|" * len(names))
    for scene, _ in SCENES if frames else []:
        for key in ("p50", "p95", "p99", "max", "over_budget_pct", "blended_screens", "peak_rss_mb"):
            print(f"| {scene}: work {key} | " + " | ".join(f"{results[n][scene].get(key, float('nan')):.2f}" for n in names) + " |")
    for scene, _ in STARTUP if startup else []:
        for cache in ("cold", "warm"):
            key = f"start {scene} {cache}"
            print(f"| first frame {scene}, {cache} cache (ms, x empty {empty:.0f} ms) | " +
                  " | ".join(f"{results[n][key]:.0f} ({results[n][key] / empty:.2f}x)" for n in names) + " |")
    print("| main menu CPU % of one core (60 fps, mean of 2) | " + " | ".join(f"{results[n]['cpu']:.1f}" for n in names) + " |")


if __name__ == "__main__":
    main()
