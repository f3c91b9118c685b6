#!/usr/bin/env python3
"""Plays levels with the bot in every way of playing and prints the balance table.

    bench/tools/balance_table.py [--game build/test/coopshot] [--levels 0,4,9,14] [--seeds 1-5]
                                 [--modes never,wipes,0.1,0.3,0.6,0.8,1.0] [--jobs 6] [--rows]

Levels are counted from 0 (level 1 of the level select is 0). Each run is headless and decided
by its seed alone. For every level and way of playing it prints the range over the seeds of the
eggs, the total, the share of the total from hits and their accuracy bonus, the level's length
in seconds and the splat cover (median and 95th percentile of the frames played), then checks
the rules the levels are tuned to and exits 1 if one fails.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys

MODES = {
    "never": ["--autoplay", "0", "--autoplay-never-fires"],
    "wipes": ["--autoplay", "0", "--autoplay-never-fires-wipes"],
}


def mode_args(mode):
    return MODES.get(mode) or ["--autoplay", mode]


def seeds_of(text):
    if "-" in text:
        a, b = text.split("-")
        return list(range(int(a), int(b) + 1))
    return [int(s) for s in text.split(",")]


def play(game, level, mode, seed):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    data = f"/tmp/coopshot-balance-{os.getpid()}-{level}-{mode}-{seed}"
    cmd = [game, "--scene", "LevelScene", "--level", str(level), "--seed", str(seed), "--headless", "--mute",
           "--data-dir", data] + mode_args(mode)
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=1800)
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    raise RuntimeError(f"{' '.join(cmd)}: no result line (exit {out.returncode})\n{out.stderr[-2000:]}")


def span(values, fmt="{:.0f}"):
    lo, hi = min(values), max(values)
    return fmt.format(lo) if fmt.format(lo) == fmt.format(hi) else f"{fmt.format(lo)}-{fmt.format(hi)}"


def check(level, mode, runs):
    """The rules a tuned level keeps, as messages for the ones it breaks."""
    bad = []
    eggs = [r["eggs"] for r in runs]
    acc = None if mode in MODES else float(mode)
    if (mode in MODES or acc <= 0.1) and max(eggs) > 0:
        bad.append("earns an egg")
    if acc is not None and abs(acc - 0.3) < 1e-6 and max(eggs) > 1:
        bad.append("more than one egg")
    if acc is not None and abs(acc - 0.6) < 1e-6:
        if min(eggs) < 1:
            bad.append("no egg")
        if level == 0 and min(eggs) < 2:
            bad.append("fewer than two eggs on the first level")
        if max(r["coverMedian"] for r in runs) >= 0.25 or max(r["coverP95"] for r in runs) >= 0.5:
            bad.append("splats cover too much")
    if acc is not None and acc >= 1.0 and min(eggs) < 3:
        bad.append("fewer than three eggs")
    if acc is not None and acc >= 0.6 and min(r["hitsShare"] for r in runs) < 0.75:
        bad.append("hits under three quarters of the total")
    if acc is not None and abs(acc - 0.8) < 1e-6:
        t = [r["gameTimer"] for r in runs]
        if max(t) > 240 or (level == 0 and (min(t) < 90 or max(t) > 180)):
            bad.append("level length out of range")
    return bad


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default="build/test/coopshot")
    ap.add_argument("--levels", default="0,4,9,14")
    ap.add_argument("--seeds", default="1-5")
    ap.add_argument("--modes", default="never,wipes,0.1,0.3,0.6,0.8,1.0")
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--rows", action="store_true", help="also print every run's line")
    a = ap.parse_args()
    levels = [int(x) for x in a.levels.split(",")]
    modes = a.modes.split(",")
    seeds = seeds_of(a.seeds)
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for level in levels:
            for mode in modes:
                for seed in seeds:
                    jobs[(level, mode, seed)] = pool.submit(play, a.game, level, mode, seed)
    failures = 0
    print("| level | play | eggs | total | from hits | length s | cover median | cover p95 | end |")
    print("|---|---|---|---|---|---|---|---|---|")
    for level in levels:
        for mode in modes:
            runs = [jobs[(level, mode, s)].result() for s in seeds]
            if a.rows:
                for s, r in zip(seeds, runs):
                    print(f"  seed {s}: {json.dumps(r)}", file=sys.stderr)
            bad = check(level, mode, runs)
            failures += bool(bad)
            ends = sorted({r["end"] for r in runs})
            print(f"| {level} | {mode} | {span([r['eggs'] for r in runs])} | {span([r['totalScore'] for r in runs])} "
                  f"| {span([100 * r['hitsShare'] for r in runs])}% | {span([r['gameTimer'] for r in runs])} "
                  f"| {span([100 * r['coverMedian'] for r in runs])}% | {span([100 * r['coverP95'] for r in runs])}% "
                  f"| {'/'.join(ends)}{' **' + '; '.join(bad) + '**' if bad else ''} |")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
