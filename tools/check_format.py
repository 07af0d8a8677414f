#!/usr/bin/python3
"""Holds the C++ sources to the tree's .clang-format: lists every file under src/, tests/ and
bench/ that clang-format would change, with the first lines it would change, and fails when
there is one. With --fix it formats those files in place instead."""

import argparse
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("src", "tests", "bench")
SUFFIXES = (".cpp", ".h")


def sources(root):
    """The C++ files the format holds, as paths relative to the root, in a stable order."""
    found = []
    for folder in FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            found.extend(os.path.relpath(os.path.join(base, name), root)
                         for name in sorted(files) if name.endswith(SUFFIXES))
    return found


def complaints(tool, root, paths):
    """What clang-format says it would change in a batch of files, by file (a formatted file
    says nothing)."""
    run = subprocess.run([tool, "--dry-run", "--Werror", "--style=file", *paths], cwd=root,
                         capture_output=True, text=True, check=False)
    said = {}
    current = None
    for line in run.stderr.splitlines():
        head = line.split(":", 1)[0]
        if head in paths and ": error:" in line:
            current = head
        if current is not None:
            said.setdefault(current, []).append(line)
    if run.returncode != 0 and not said:
        said[paths[0]] = [f"clang-format exited {run.returncode}: {run.stderr.strip()}"]
    return said


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--fix", action="store_true", help="format the files in place")
    parser.add_argument("--root", default=ROOT, help="the tree to check (default: this one)")
    args = parser.parse_args()
    tool = shutil.which("clang-format")
    if tool is None:
        print("check_format: clang-format is not installed (scripts/setup installs it)",
              file=sys.stderr)
        return 2
    files = sources(args.root)
    batches = [files[i:i + 40] for i in range(0, len(files), 40)]
    found = {}
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for said in pool.map(lambda batch: complaints(tool, args.root, batch), batches):
            found.update(said)
    found = sorted(found.items())
    if args.fix:
        for path, _ in found:
            subprocess.run([tool, "-i", "--style=file", path], cwd=args.root, check=True)
        print(f"formatted {len(found)} of {len(files)} files")
        return 0
    for path, said in found:
        print("\n".join(said[:6]))
    if found:
        print(f"{len(found)} of {len(files)} files are not formatted as .clang-format says; "
              "tools/check_format.py --fix formats them")
        return 1
    print(f"all {len(files)} files are formatted as .clang-format says")
    return 0


if __name__ == "__main__":
    sys.exit(main())
