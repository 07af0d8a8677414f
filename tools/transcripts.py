#!/usr/bin/env python3
"""Plays the reference sessions of scripts/transcripts/sessions.txt and compares each scenario's
transcript with its reference scripts/transcripts/NAME.txt (--check), or writes the references
anew (--rewrite). A check that fails shows the first lines that differ and how to rewrite the
reference when the change is meant.

Each scenario plays in a folder of its own: its sessions in order, each on its home folder there,
all of them on one friends-service folder there, with that folder as the current directory and
as $HOME. Paths of that folder and of the source folder are written as <scenario> and <source>,
so the transcript is the same on every machine."""

import argparse
import concurrent.futures
import difflib
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCRIPTS = ROOT / "scripts"
REFERENCES = SCRIPTS / "transcripts"
SESSIONS = REFERENCES / "sessions.txt"
REWRITE = "scripts/rewrite-transcripts"
SESSION_TIMEOUT_S = 600
DIFF_LINES = 40


def read_sessions():
    """The scenarios in the order they first appear, each with its sessions (home, script,
    options)."""
    scenarios = {}
    for number, raw in enumerate(SESSIONS.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if len(words) < 3:
            sys.exit(f"{SESSIONS}:{number}: expected NAME HOME SCRIPT [OPTION ...]")
        name, home, script, options = words[0], words[1], words[2], words[3:]
        if not (SCRIPTS / script).is_file():
            sys.exit(f"{SESSIONS}:{number}: no script scripts/{script}")
        scenarios.setdefault(name, []).append((home, script, options))
    return scenarios


def play(program, sessions):
    """The scenario's transcript: each session's header, standard output, standard error (each
    line marked) and exit status."""
    folder = Path(tempfile.mkdtemp(prefix="qm-transcript-"))
    try:
        out = []
        env = {k: v for k, v in os.environ.items() if not k.startswith("QM_")}
        env["HOME"] = str(folder)
        for home, script, options in sessions:
            command = [program, "--home", str(folder / home), "--service", str(folder / "service"),
                       "--script", str(SCRIPTS / script)] + options
            out.append(f"# session {script} on {home}" + "".join(" " + o for o in options))
            try:
                run = subprocess.run(command, cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                     capture_output=True, timeout=SESSION_TIMEOUT_S)
                status = str(run.returncode)
                stdout, stderr = run.stdout, run.stderr
            except subprocess.TimeoutExpired as timeout:
                status = f"killed after {SESSION_TIMEOUT_S} s"
                stdout, stderr = timeout.stdout or b"", timeout.stderr or b""
            text = stdout.decode("utf-8", "replace")
            out.extend(text.splitlines())
            out.extend("stderr: " + line for line in stderr.decode("utf-8", "replace").splitlines())
            out.append(f"# status {status}")
        text = "\n".join(out) + "\n"
        return text.replace(str(folder), "<scenario>").replace(str(ROOT), "<source>")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def difference(name, reference, played):
    """What a failing check prints: where the transcripts part and the first lines that differ."""
    ref_lines = reference.splitlines()
    new_lines = played.splitlines()
    first = next((i for i, (a, b) in enumerate(zip(ref_lines, new_lines)) if a != b),
                 min(len(ref_lines), len(new_lines)))
    session = next((line for line in reversed(new_lines[:first + 1])
                    if line.startswith("# session ")), "")
    diff = list(difflib.unified_diff(ref_lines, new_lines, f"scripts/transcripts/{name}.txt",
                                     "this build", n=2, lineterm=""))
    changed = sum(1 for line in diff[2:] if line[:1] in "+-")
    shown = diff[:DIFF_LINES]
    more = f"\n... ({len(diff) - DIFF_LINES} more lines of difference)" if len(diff) > DIFF_LINES else ""
    return (f"{name}: the transcript differs from its reference scripts/transcripts/{name}.txt, "
            f"first at line {first + 1} ({session[2:] or 'before the first session'}); "
            f"{changed} lines differ:\n" + "\n".join(shown) + more + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="the quillmarsh program to play with")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--check", action="store_true", help="compare with the references")
    what.add_argument("--rewrite", action="store_true", help="write the references anew")
    parser.add_argument("--out", help="a folder for the transcripts played (kept for a look)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("scenarios", nargs="*", help="the scenarios (default: all)")
    args = parser.parse_args()

    scenarios = read_sessions()
    names = args.scenarios or list(scenarios)
    unknown = [n for n in names if n not in scenarios]
    if unknown:
        sys.exit(f"no scenario {', '.join(unknown)} in {SESSIONS} (there are: {', '.join(scenarios)})")
    program = str(Path(args.program).resolve())

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        played = dict(zip(names, pool.map(lambda n: play(program, scenarios[n]), names)))

    if args.out:
        Path(args.out).mkdir(parents=True, exist_ok=True)
        for name, text in played.items():
            (Path(args.out) / f"{name}.txt").write_text(text, encoding="utf-8")
    if args.rewrite:
        for name, text in played.items():
            path = REFERENCES / f"{name}.txt"
            old = path.read_text(encoding="utf-8") if path.exists() else None
            path.write_text(text, encoding="utf-8")
            print(f"{name}: {'unchanged' if old == text else 'rewritten'} ({path.relative_to(ROOT)})")
            failing = [line for line in text.splitlines()
                       if line.startswith("# status ") and line != "# status 0"]
            if failing:
                print(f"  note: a session of {name} ended with {failing[0][2:]}: its failed "
                      "expectations and errors now stand in the reference; mend the script if "
                      "they are not meant")
        return 0

    failed = []
    for name, text in played.items():
        path = REFERENCES / f"{name}.txt"
        if not path.exists():
            print(f"{name}: there is no reference scripts/transcripts/{name}.txt yet")
            failed.append(name)
            continue
        reference = path.read_text(encoding="utf-8")
        if reference != text:
            print(difference(name, reference, text))
            failed.append(name)
    if failed:
        kept = f" (this build's: {args.out})" if args.out else ""
        print(f"If the change is meant, rewrite the references{kept}:\n"
              f"  {REWRITE} {' '.join(failed)}")
        return 1
    print(f"{', '.join(names)}: as the references")
    return 0


if __name__ == "__main__":
    sys.exit(main())
