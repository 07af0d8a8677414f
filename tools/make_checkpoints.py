#!/usr/bin/env python3
"""Makes the support mode's twelve prepared checkpoint saves (ipad/assets/support/checkpoints/) by
playing the runner scripts of scripts/checkpoints/ on fresh homes with this build's program: each
checkpoint is the home's save once its script has played, marked `fake = true` at its top level
(the game's loader refuses a save so marked until the checkpoint replacement takes the mark off).
The ".all" checkpoints follow one tester from home to home, each script going on from the home the
one before it left, so each is a player further on. With --check only the files that differ from
what the program makes now are listed (exit status 1).

usage: tools/make_checkpoints.py [--program PATH] [--check]"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "scripts" / "checkpoints"
OUTPUT = "ipad/assets/support/checkpoints"
SESSION_TIMEOUT_S = 300
TESTER = ["--support", "--hold-daily-award"]

# Each checkpoint: its file, the checkpoint whose home it goes on from (none: a fresh home), its
# script and the options of its session.
CHECKPOINTS = [
    ("1.0", "user.ver.1.0.tbl", None, "fresh_start.qms", []),
    ("post_tutorial", "user_post_tutorial.tbl", None, "../first_run.qms", []),
    ("1.0.all", "user.ver.1.0_all.tbl", None, "tester_start.qms", TESTER),
    ("1.1.all", "user.ver.1.1_all.tbl", "1.0.all", "level_up.qms", TESTER),
    ("1.2.all", "user.ver.1.2_all.tbl", "1.1.all", "diary.qms", TESTER),
    ("1.3.all", "user.ver.1.3_all.tbl", "1.2.all", "first_quest.qms", TESTER),
    ("1.4.all", "user.ver.1.4_all.tbl", "1.3.all", "coins.qms", TESTER),
    ("1.5.all", "user.ver.1.5_all.tbl", "1.4.all", "collection_pieces.qms", TESTER),
    ("1.6.all", "user.ver.1.6_all.tbl", "1.5.all", "level_up.qms", TESTER),
    ("1.7.all", "user.ver.1.7_all.tbl", "1.6.all", "wheel.qms", TESTER),
    ("1.8.all", "user.ver.1.8_all.tbl", "1.7.all", "level_up.qms", TESTER),
    ("1.9.all", "user.ver.1.9_harvest.tbl", "1.8.all", "level_up.qms", TESTER),
]

ROOT_TABLE = "-- Table: {1}\n{\n"


def mark_fake(text, name):
    """The save text with `fake = true` as the first entry of its top-level table."""
    at = text.find(ROOT_TABLE)
    if at < 0:
        sys.exit(f"{name}: the save has no top-level table")
    at += len(ROOT_TABLE)
    return text[:at] + '   ["fake"]=true,\n' + text[at:]


def play(program, folder, key, base, script, options):
    """Plays the checkpoint's session on its home (a copy of the base's home) and returns the
    home's save text."""
    home = folder / key
    if base:
        shutil.copytree(folder / base, home, symlinks=True)
    env = {k: v for k, v in os.environ.items() if not k.startswith("QM_")}
    env["HOME"] = str(folder)
    command = [program, "--home", str(home), "--service", str(folder / "service"),
               "--game-folder", str(ROOT), "--log-echo", "off",
               "--script", str((SCRIPTS / script).resolve())] + options
    run = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                         timeout=SESSION_TIMEOUT_S)
    if run.returncode != 0 or "expect failed" in run.stdout:
        raise SystemExit(f"{key}: {script} ended with status {run.returncode}\n{run.stdout[-3000:]}"
                 f"{run.stderr[-2000:]}")
    return (home / "data" / "user.tbl").read_text(encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=str(ROOT / "build" / "test" / "quillmarsh"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if not Path(args.program).is_file():
        sys.exit(f"no program {args.program}: build it first, or name it with --program")
    folder = Path(tempfile.mkdtemp(prefix="qm-checkpoints-"))
    texts = {}
    try:
        # The chains of checkpoints that go on from one another play side by side.
        chains = []
        for checkpoint in CHECKPOINTS:
            base = checkpoint[2]
            chain = next((c for c in chains if base and c[-1][0] == base), None)
            if chain is None:
                chains.append([checkpoint])
            else:
                chain.append(checkpoint)

        def play_chain(chain):
            for key, file, base, script, options in chain:
                texts[key] = mark_fake(play(args.program, folder, key, base, script, options), key)

        with concurrent.futures.ThreadPoolExecutor(max_workers=len(chains)) as pool:
            for done in [pool.submit(play_chain, chain) for chain in chains]:
                done.result()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    stale = []
    for key, file, _, _, _ in CHECKPOINTS:
        path = ROOT / OUTPUT / file
        if path.is_file() and path.read_text(encoding="utf-8") == texts[key]:
            continue
        stale.append(f"{OUTPUT}/{file}")
        if not args.check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(texts[key], encoding="utf-8", newline="\n")
    if args.check and stale:
        sys.exit("out of date: " + ", ".join(stale) + " (run python3 tools/make_checkpoints.py)")


if __name__ == "__main__":
    main()
