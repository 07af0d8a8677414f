#!/usr/bin/env python3
"""Builds the shipped balance file assets/downloadable/balance.tbl from its fragments.

Every file tools/balance/*.tbl holds top-level fields of the balance table (`name = value,`, each
field closed by a comma), without the root. The fragments are joined in file-name order inside
`balance = { ... }`, and the dynamic-fix hook follows the root table (the reader stops at the root's
closing brace, so the hook is never read as data).

A table that several features fill (the rows of `location_state`, the fields of its "Default" row,
the entries of `purchases`) carries an insertion line in the fragment that owns it:

    --@insert location_state

The line is replaced by the files of the folder tools/balance/location_state/*.tbl, in file-name
order, each line indented like the insertion line. Such a file holds fields of that table, each
closed by a comma. A folder that no insertion line names is an error. Being a comment, the line
leaves the fragment valid data on its own.

Every line of a fragment or an inserted file stands on a line of its own in the balance file, and
a comment before each piece names the file and the line the piece starts at:

    --@from tools/balance/30_economy.tbl:1

so that the game's data errors name the fragment and its line beside the balance file's line
("balance.tbl:412 (tools/balance/30_economy.tbl:57): ..."). "--@from" alone ends the last piece.

    tools/make_balance.py          write the balance file
    tools/make_balance.py --check  fail when the written file differs from what the fragments give
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FRAGMENTS = ROOT / "tools" / "balance"
OUTPUT = ROOT / "assets" / "downloadable" / "balance.tbl"

HEADER = (
    "-- The balance of Quill Marsh: every cost, reward, timing, probability and switch of the game.\n"
    "-- Made by tools/make_balance.py from tools/balance/*.tbl; edit the fragments, not this file.\n"
)

HOOK = (
    "\n"
    "-- The dynamic-fix hook; not data.\n"
    "function balanceApplyDynamicFix()\n"
    "  print(\"# balance dynamic fix will be applied \")\n"
    "end\n"
    "balanceApplyDynamicFix()\n"
)


def last_code_char(text: str) -> str:
    """The last character of the fragment that is not blank or inside a line comment."""
    for line in reversed(text.splitlines()):
        code = line.split("--", 1)[0].rstrip()
        if code:
            return code[-1]
    return ""


INSERT = re.compile(r"^(?P<indent>[ \t]*)--@insert[ \t]+(?P<name>[A-Za-z0-9_.]+)[ \t]*$")


def origin(path: pathlib.Path, line: int) -> str:
    """The comment that says the next line is line `line` of the file."""
    return f"--@from {path.relative_to(ROOT).as_posix()}:{line}"


def expand_inserts(path: pathlib.Path, text: str, used: set) -> str:
    """Replaces every insertion line of the text by the files of its folder."""
    out = []
    for number, line in enumerate(text.splitlines(keepends=True), start=1):
        match = INSERT.match(line.rstrip("\n"))
        if not match:
            out.append(line)
            continue
        name = match.group("name")
        folder = FRAGMENTS / name
        if name in used:
            raise SystemExit(f"{path}: '{name}' is inserted twice")
        used.add(name)
        indent = match.group("indent")
        out.append(line if line.endswith("\n") else line + "\n")
        parts = sorted(folder.glob("*.tbl"), key=lambda p: p.name) if folder.is_dir() else []
        for part in parts:
            body = part.read_text(encoding="utf-8")
            if last_code_char(body) not in ("", ",", ";"):
                raise SystemExit(f"{part}: the last field must end with a comma")
            out.append(f"{indent}{origin(part, 1)}\n")
            for body_line in body.splitlines():
                out.append((indent + body_line).rstrip() + "\n")
        if parts:
            out.append(f"{indent}{origin(path, number + 1)}\n")
    return "".join(out)


def build() -> str:
    parts = [HEADER, "balance = {\n"]
    fragments = sorted(FRAGMENTS.glob("*.tbl"), key=lambda p: p.name)
    if not fragments:
        raise SystemExit(f"no fragments in {FRAGMENTS}")
    used = set()
    for path in fragments:
        text = expand_inserts(path, path.read_text(encoding="utf-8"), used)
        if last_code_char(text) not in ("", ",", ";"):
            raise SystemExit(f"{path}: the last field must end with a comma")
        parts.append(f"\n  {origin(path, 1)}\n")
        parts.extend(("  " + line).rstrip() + "\n" for line in text.splitlines())
    for folder in sorted(p for p in FRAGMENTS.iterdir() if p.is_dir()):
        if folder.name not in used and any(folder.glob("*.tbl")):
            raise SystemExit(f"{folder}: no fragment has the line '--@insert {folder.name}'")
    parts.append("  --@from\n}\n")
    parts.append(HOOK)
    return "".join(parts)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    text = build()
    if args.check:
        current = OUTPUT.read_text(encoding="utf-8") if OUTPUT.exists() else None
        if current != text:
            print(f"{OUTPUT} is out of date; run tools/make_balance.py", file=sys.stderr)
            return 1
        return 0
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_text(text, encoding="utf-8", newline="\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
