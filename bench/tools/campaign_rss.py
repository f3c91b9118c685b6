#!/usr/bin/env python3
"""Resident memory of a long campaign in a window: the bot plays level after level, and the
process's RSS is sampled every second; prints, per scene played, its frames, RSS at its end
and the most RSS while it ran.

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/tools/campaign_rss.py build/test/coopshot 600

The second argument is the game time in seconds (at 60 fps, the wall time too).
"""
import json
import os
import subprocess
import sys
import tempfile
import threading
import time


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program, seconds = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "600"
    data, cache = tempfile.mkdtemp(), tempfile.mkdtemp()
    env = dict(os.environ, XDG_CACHE_HOME=cache, SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    p = subprocess.Popen([program, "--window", "1920x1080", "--data-dir", data, "--seed", "7", "--stats", "--scene",
                          "LevelScene", "--level", "0", "--autoplay", "0.9", "--autoplay-campaign", "--seconds", seconds],
                         env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lines, samples = [], []
    threading.Thread(target=lambda: lines.extend(p.stdout), daemon=True).start()
    start = time.monotonic()
    while p.poll() is None:
        try:
            with open(f"/proc/{p.pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS"):
                        samples.append((time.monotonic() - start, int(line.split()[1]) / 1024))
        except OSError:
            pass
        time.sleep(1)
    time.sleep(0.5)
    t = 0.0
    for line in lines:
        if not line.startswith("{") or '"scene"' not in line:
            continue
        j = json.loads(line)
        span = j["interval_ms"]["p50"] * j["frames"] / 1000
        inside = [r for s, r in samples if t <= s < t + span] or [float("nan")]
        print(f'{j["scene"]:18s} frames {j["frames"]:6d} ~{span:5.0f} s  RSS at end {inside[-1]:6.1f} MB  '
              f'most {max(inside):6.1f} MB')
        t += span


if __name__ == "__main__":
    main()
