#!/usr/bin/env python3
"""Prints the figures of how the town map hands its verbs to its parts and of the support mode's
include knot.

  slice bundles  the town map's slices (the interfaces of src/game/rules/selectors/
                 town_map_slices.h), the classes or structs that hold a pointer to every one of
                 them (a bundle of all the slices), and the headers of src/ that name such a bundle
  map names      the uses of the map's widget paths in files that are not the map's own (its
                 screen's files selector_screen*.{h,cpp} and its parts' files: the houses, their
                 dialogs, the zoom, the HUD and bottom bar, the quest column): a use is a name of
                 the old path table (`TownMapNames::`) or a string literal of src/game whose
                 first step names a widget the map's screen gives its fields
                 (`SetField("...")`, a name no other file gives a widget and no other screen's file spells); the runner's paths (src/app)
                 are a player's taps and are not counted
  map screen     the base classes of `SelectorScreen` and the methods its class declares, and
                 the bases no other class of src/ derives from that are a slice or that code of
                 src/ outside the screen's files reaches by a dynamic_cast (an interface only the
                 map answers, found through its screen)
  screen casts   those dynamic_casts, to an interface only the map's screen implements
  support cycle  the file stems of src/game/top/support (x.h and x.cpp are one stem) in the largest
                 include cycle among them
  app casts      the dynamic_casts in src/app to a concrete screen (a class that derives from the
                 engine's Screen and that no other class derives from)

Usage: map_parts_figures.py [--root DIR] [--list]
  --list  prints the bundles' headers, the uses of the names, the cycle's stems and the casts
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from architecture_figures import CLASS, code_of, largest_cycle, read, screen_classes, sources  # noqa


SLICES = "src/game/rules/selectors/town_map_slices.h"
TYPE = re.compile(r"\b(class|struct)\s+(\w+)\b[^;{]*\{")


def bodies(code):
    """(kind, name, body) of each class or struct defined in the code."""
    for match in TYPE.finditer(code):
        depth, i = 1, match.end()
        while depth and i < len(code):
            depth += {"{": 1, "}": -1}.get(code[i], 0)
            i += 1
        yield match.group(1), match.group(2), code[match.end():i - 1]


def flat(body):
    """The body with every inner brace pair (a method's body, an initialiser) cut out."""
    out, depth = [], 0
    for ch in body:
        if ch == "{":
            depth += 1
            if depth == 1:
                out.append(";")
            continue
        if ch == "}":
            depth -= 1
            continue
        if depth == 0:
            out.append(ch)
    return "".join(out)


# ---------------------------------------------------------------- the slices and their bundles

def slice_interfaces(root):
    path = os.path.join(root, SLICES)
    if not os.path.exists(path):
        return []
    pure = re.compile(r"\)\s*(const\s*)?=\s*0\s*;")
    return [name for _, name, body in bodies(code_of(read(path))) if pure.search(body)]


def bundles(root, slices):
    """(file, name) of each class or struct of src/ with a pointer member to every slice."""
    found = []
    if not slices:
        return found
    for path in sources(os.path.join(root, "src")):
        for _, name, body in bodies(code_of(read(path))):
            members = flat(body)
            if all(re.search(r"\b" + s + r"\s*\*\s*\w+\s*(=[^;]*)?;", members) for s in slices):
                found.append((os.path.relpath(path, root), name))
    return found


def headers_naming(root, names):
    if not names:
        return []
    word = re.compile(r"\b(" + "|".join(sorted(set(names))) + r")\b")
    return [os.path.relpath(p, root) for p in sources(os.path.join(root, "src"))
            if p.endswith(".h") and word.search(code_of(read(p)))]


# ---------------------------------------------------------------- the map's names

MAP_PART_FILES = ("selector_house", "location_dialog", "location_locks", "town_map_zoom",
                  "town_map_hud", "town_map_houses", "selector_bottom_panel", "quest_container",
                  "quests_panel", "quest_item")
FIELD = re.compile(r'\bSetField\(\s*"([A-Za-z_]\w*)"')
MADE = re.compile(r'\bMake<[^>]*>\(\s*"([A-Za-z_]\w*)"')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def own_map_file(relative):
    name = os.path.splitext(os.path.basename(relative))[0]
    return (relative.startswith("src/game/ui/selectors/selector_screen") or
            name in MAP_PART_FILES)


def map_only_fields(root):
    """The names of the widgets the map's screen gives its fields (`SetField("...")` in
    selector_screen*), less any that another file of src/game gives a field or a widget it makes
    too: the first steps of the map's widget paths."""
    own, other = set(), set()
    for path in sources(os.path.join(root, "src/game")):
        relative = os.path.relpath(path, root)
        code = code_of(read(path), keep_strings=True)
        if relative.startswith("src/game/ui/selectors/selector_screen"):
            own.update(FIELD.findall(code))
        else:
            other.update(FIELD.findall(code), MADE.findall(code))
            # Another screen's literals: the layers every screen has.
            if re.search(r"_screen\w*\.cpp$", relative):
                other.update(m.group(1) for m in LITERAL.finditer(code))
    return own - other


def name_uses(root):
    fields = map_only_fields(root)
    uses = []
    for path in sources(os.path.join(root, "src")):
        relative = os.path.relpath(path, root)
        if own_map_file(relative):
            continue
        for number, line in enumerate(code_of(read(path)).split("\n"), 1):
            for match in re.finditer(r"\bTownMapNames::(\w+)", line):
                uses.append((relative, number, match.group(1)))
        if not relative.startswith("src/game/"):
            continue
        for number, line in enumerate(code_of(read(path), keep_strings=True).split("\n"), 1):
            for match in LITERAL.finditer(line):
                if match.group(1).split(".")[0] in fields:
                    uses.append((relative, number, '"' + match.group(1) + '"'))
    return uses


# ---------------------------------------------------------------- the map's screen

def map_screen(root):
    path = os.path.join(root, "src/game/ui/selectors/selector_screen.h")
    code = code_of(read(path))
    match = re.search(r"\bclass\s+SelectorScreen\s*:\s*([^{]*)\{", code)
    if not match:
        return 0, 0
    bases = [b for b in match.group(1).split(",") if b.strip()]
    body = next(b for _, n, b in bodies(code) if n == "SelectorScreen")
    methods = 0
    for statement in re.split(r";", flat(body)):
        text = re.sub(r"\b(public|protected|private)\s*:", " ", statement).strip()
        if not text or re.match(r"^(using|friend|class|struct|enum|typedef)\b", text):
            continue
        head = text.split("=")[0]
        if re.search(r"(~?\b\w+|operator\W+)\s*\(", head):
            methods += 1
    return len(bases), methods


def map_screen_bases(root):
    code = code_of(read(os.path.join(root, "src/game/ui/selectors/selector_screen.h")))
    match = re.search(r"\bclass\s+SelectorScreen\s*:\s*([^{]*)\{", code)
    if not match:
        return []
    return [re.sub(r"^(public|protected|private)\s+", "", b.strip()).split("::")[-1]
            for b in match.group(1).split(",") if b.strip()]


def map_only_bases(root, bases):
    """The bases no class of src/ but `SelectorScreen` derives from."""
    others = set()
    for path in sources(os.path.join(root, "src")):
        for match in CLASS.finditer(code_of(read(path))):
            if match.group(1) == "SelectorScreen":
                continue
            for base in match.group(2).split(","):
                others.add(re.sub(r"<.*", "", base.split()[-1]).split("::")[-1] if base.split() else "")
    return [b for b in bases if b not in others]


def screen_casts(root, bases):
    """The dynamic_casts of src/ outside the map's screen files to one of the bases."""
    casts = []
    for path in sources(os.path.join(root, "src")):
        relative = os.path.relpath(path, root)
        if os.path.basename(relative).startswith("selector_screen"):
            continue
        for number, line in enumerate(code_of(read(path)).split("\n"), 1):
            for match in CAST.finditer(line):
                name = match.group(1).split("::")[-1]
                if name in bases:
                    casts.append((relative, number, name))
    return casts


# ---------------------------------------------------------------- the support mode's knot

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def support_cycle(root):
    folder = os.path.join(root, "src/game/top/support")
    stems, arrows = set(), set()
    for path in sources(folder):
        stem = os.path.splitext(os.path.relpath(path, folder))[0]
        stems.add(stem)
        for header in INCLUDE.findall(read(path)):
            if header.startswith("game/top/support/"):
                target = os.path.splitext(header[len("game/top/support/"):])[0]
            else:
                joined = os.path.normpath(os.path.join(os.path.dirname(path), header))
                if not joined.startswith(folder + os.sep):
                    continue
                target = os.path.splitext(os.path.relpath(joined, folder))[0]
            if target != stem:
                arrows.add((stem, target))
    return largest_cycle(sorted(stems), arrows)


# ---------------------------------------------------------------- casts in the program

def concrete_screens(root):
    """The screens of src/ that no class derives from (a screen base such as the game's own is not
    one of them)."""
    based = set()
    for path in sources(os.path.join(root, "src")):
        for match in CLASS.finditer(code_of(read(path))):
            for base in re.findall(r"([\w:]+)(?:<[^>]*>)?\s*(?:,|$)", match.group(2).strip()):
                based.add(base.split("::")[-1])
    return screen_classes(root) - based - {"TownMap"}


CAST = re.compile(r"dynamic_cast<\s*(?:const\s+)?([\w:]+)\s*[*&]\s*>")


def app_casts(root, screens):
    casts = []
    for path in sources(os.path.join(root, "src/app")):
        for number, line in enumerate(code_of(read(path)).split("\n"), 1):
            for match in CAST.finditer(line):
                name = match.group(1).split("::")[-1]
                if name in screens:
                    casts.append((os.path.relpath(path, root), number, name))
    return casts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    slices = slice_interfaces(root)
    found = bundles(root, slices)
    naming = headers_naming(root, [name for _, name in found])
    print(f"slice bundles: {len(slices)} slices, {len(found)} bundles of them all"
          + (f" ({', '.join(n for _, n in found)})" if found else "")
          + f", {len(naming)} headers naming one")
    if args.list:
        for path in naming:
            print(f"  names a bundle: {path}")

    uses = name_uses(root)
    files = sorted({path for path, *_ in uses})
    print(f"map names: {len(uses)} uses of the map's widget paths in {len(files)} files outside "
          f"the map's own")
    if args.list:
        for path, number, name in uses:
            print(f"  {path}:{number}: {name}")

    bases, methods = map_screen(root)
    print(f"map screen: SelectorScreen derives from {bases} classes and declares {methods} methods")
    screen_bases = map_only_bases(root, map_screen_bases(root))
    casts = screen_casts(root, set(screen_bases))
    cast_to = sorted({name for _, _, name in casts})
    parts = [b for b in screen_bases if b in slices or b in cast_to]
    print(f"map screen interfaces: {len(parts)} of its bases only the map implements and others "
          "reach through its screen or as a slice"
          + (f" ({', '.join(parts)})" if parts else ""))
    print(f"screen casts: {len(casts)} dynamic_casts to such an interface in "
          f"{len({p for p, *_ in casts})} files")
    if args.list:
        for path, number, name in casts:
            print(f"  {path}:{number}: {name}")

    cycle = support_cycle(root)
    print(f"support cycle: {len(cycle)} file stems of top/support in the largest include cycle")
    if args.list and len(cycle) > 1:
        print("  " + ", ".join(cycle))

    casts = app_casts(root, concrete_screens(root))
    print(f"app casts: {len(casts)} dynamic_casts to a concrete screen in src/app")
    if args.list:
        for path, number, name in casts:
            print(f"  {path}:{number}: {name}")


if __name__ == "__main__":
    main()
