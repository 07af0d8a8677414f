#!/usr/bin/python3
"""Prints the figures the docs give of the builds on this machine: for each build folder present,
its size on the disk, the size of its drawn art, and the wall time of its last full build's
compile and link jobs added up (the sum of every job's time from its start to its end in the Ninja
log: jobs that ran side by side each count whole, and a job's time spent waiting for a processor
counts too, so this is not the processor time the build took), so that they can be checked rather
than copied.

usage: tools/build_figures.py [BUILD_ROOT]   (default: build/ of the source tree)
"""
import os
import sys


def disk_bytes(folder):
    total = 0
    for root, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if not os.path.islink(path):
                total += os.lstat(path).st_blocks * 512
    return total


def job_wall_minutes(folder):
    """The wall-clock minutes of all jobs in the Ninja log's latest entries (one per output),
    added up, or None."""
    log = os.path.join(folder, ".ninja_log")
    if not os.path.exists(log):
        return None
    latest = {}
    with open(log, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("#"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4:
                continue
            start, end, output = int(parts[0]), int(parts[1]), parts[3]
            latest[output] = end - start
    return sum(latest.values()) / 60000.0


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "build")
    shown = 0
    for name in ("release", "test", "optimised", "bench"):
        folder = os.path.join(root, name)
        if not os.path.isdir(folder):
            continue
        shown += 1
        line = f"{name}: {disk_bytes(folder) / 1e6:.0f} MB on the disk"
        art = os.path.join(folder, "art")
        if os.path.isdir(art):
            line += f", of it {disk_bytes(art) / 1e6:.0f} MB of art"
        minutes = job_wall_minutes(folder)
        if minutes is not None:
            line += f"; its build jobs' wall times add up to {minutes:.0f} minutes"
        print(line)
    if not shown:
        print(f"no build folder under {root}")


if __name__ == "__main__":
    main()
