#!/usr/bin/env python3
"""Prints the figures of the game's layering that a change to its structure is measured by.

  ui cycle      the module folders of src/game/ui in its largest include cycle (a strongly
                connected group of folders, each reaching every other through includes)
  ui arrows     the folder-to-folder arrows inside src/game/ui (one per ordered pair of folders
                with an include between them), and those that run back up the folders' order
  town map      the methods of `TownMap` (src/game/ui/selectors/town_map.h) and of its verb
                slices (src/game/rules/selectors/town_map_slices.h), and those that hand out a
                widget or a screen (a pointer or a reference to one)
  support casts the dynamic_casts in src/game/top/support, and those to a concrete screen (a class
                that derives from the engine's Screen)
  states        the process-wide mutable states of src/: namespace-scope variables, static data
                members and function-local statics that are not constant, and thread_local ones

The folders' order is read from the include rule's test (tests/game/code/include_rule_test.cpp,
its kUiFolders list, bottom to top); --order FILE reads it from another copy of that test, so
that an older tree can be measured against a newer order.

Usage: architecture_figures.py [--root DIR] [--order FILE] [--list]
  --list  prints the arrows that run back up, the casts and the states found, one a line
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"game/ui/([^/"]+)/', re.M)
# A comment or a string literal, whichever starts first.
LEXEME = re.compile(r'(//[^\n]*|/\*.*?\*/)|(R"([^(]*)\(.*?\)\3"|"(?:\\.|[^"\\\n])*"|'
                    r"'(?:\\.|[^'\\\n])*')", re.S)


def sources(folder):
    for path, _, files in os.walk(folder):
        for name in sorted(files):
            if name.endswith((".h", ".cpp", ".inc", ".def")):
                yield os.path.join(path, name)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def code_of(text, keep_strings=False):
    """The text without comments (a block comment keeps its line breaks) and with every string
    literal emptied, unless `keep_strings`."""
    def replace(match):
        if match.group(1):
            return "\n" * match.group(1).count("\n") if match.group(1).startswith("/*") else ""
        return match.group(2) if keep_strings else '""'
    return LEXEME.sub(replace, text)


# ---------------------------------------------------------------- the ui folders

def ui_arrows(root):
    ui = os.path.join(root, "src/game/ui")
    folders = sorted(d for d in os.listdir(ui) if os.path.isdir(os.path.join(ui, d)))
    arrows = set()
    for folder in folders:
        for path in sources(os.path.join(ui, folder)):
            for match in INCLUDE.finditer(read(path)):
                if match.group(1) != folder:
                    arrows.add((folder, match.group(1)))
    return folders, arrows


def largest_cycle(folders, arrows):
    out = {f: set() for f in folders}
    for a, b in arrows:
        out.setdefault(a, set()).add(b)
        out.setdefault(b, set())
    index, low, stack, on, groups, counter = {}, {}, [], set(), [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(out[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(out):
        if v not in index:
            visit(v)
    return max(groups, key=len) if groups else []


def ui_order(path):
    """The kUiFolders list of the include rule's test, bottom to top; none when it has none."""
    if not os.path.exists(path):
        return None
    match = re.search(r"kUiFolders\[\]\s*=\s*\{(.*?)\};", code_of(read(path), keep_strings=True), re.S)
    if not match:
        return None
    return re.findall(r'"([^"]+)"', match.group(1))


# ---------------------------------------------------------------- the town map's interfaces

METHOD = re.compile(r"^\s*(static\s+|virtual\s+)([^;{()]*?)\b(\w+)\s*\(", re.M)


def interface_methods(path, names, widgets):
    """(class, method, hands_out_a_widget) for the virtual methods of the classes named (all the
    file's classes for none), and apart the static ones. A method hands out a widget when it
    returns a pointer or a reference to a class of `widgets` (the engine's widgets and screens)."""
    if not os.path.exists(path):
        return [], []
    code = code_of(read(path))
    found, static = [], []
    for match in re.finditer(r"\bclass\s+(\w+)\b[^;{]*\{", code):
        if names is not None and match.group(1) not in names:
            continue
        depth, i = 1, match.end()
        while depth and i < len(code):
            depth += {"{": 1, "}": -1}.get(code[i], 0)
            i += 1
        body = code[match.end():i - 1]
        for method in METHOD.finditer(body):
            returned, name = method.group(2).strip(), method.group(3)
            if name == "~" or returned.startswith("~") or name == match.group(1):
                continue
            named = re.sub(r"\b(const|virtual|static)\b|[*&]", " ", returned).split()
            widget = ("*" in returned or "&" in returned) and bool(named) and \
                named[-1].split("::")[-1] in widgets
            (static if method.group(1).startswith("static") else found).append(
                (match.group(1), name, widget))
    return found, static


# ---------------------------------------------------------------- casts in the support mode

CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{")


def derived_classes(root, base):
    """Every class of src/ that derives, through its bases, from the class named `base`, and the
    base itself."""
    bases = {}
    for path in sources(os.path.join(root, "src")):
        for match in CLASS.finditer(code_of(read(path))):
            named = re.findall(r"(?:public|protected|private)?\s*([\w:]+)(?:<[^>]*>)?",
                               match.group(2))
            bases.setdefault(match.group(1), set()).update(
                n.split("::")[-1] for n in named if n)
    derived, grew = {base}, True
    while grew:
        grew = False
        for name, of in bases.items():
            if name not in derived and of & derived:
                derived.add(name)
                grew = True
    return derived


def screen_classes(root):
    """Every class of src/ that derives from engine::Screen, and the town map's whole interface,
    which stands for its screen (a cast to it is a cast to the map)."""
    return (derived_classes(root, "Screen") - {"Screen"}) | {"TownMap"}


CAST = re.compile(r"dynamic_cast<\s*(?:const\s+)?([\w:]+)\s*\*\s*>")


def support_casts(root, screens):
    casts = []
    for path in sources(os.path.join(root, "src/game/top/support")):
        for number, line in enumerate(code_of(read(path)).split("\n"), 1):
            for match in CAST.finditer(line):
                name = match.group(1).split("::")[-1]
                casts.append((os.path.relpath(path, root), number, name, name in screens))
    return casts


# ---------------------------------------------------------------- process-wide states

NOT_STATE = re.compile(r"\b(constexpr|const|using|typedef|namespace|class|struct|enum|union|"
                       r"template|friend|return|extern|operator|static_assert)\b")


def mutable_states(root):
    """(file, line, text) of each declaration of a variable that lives as long as the process and
    is not constant."""
    states = []
    for path in sources(os.path.join(root, "src")):
        code = code_of(read(path))
        depth_kinds = []  # the kind of each open brace: "ns", "type", "body", "init"
        parens = 0  # open parentheses of the statement: a brace inside them opens no scope
        statement = ""
        line = 1
        start_line = 1
        for ch in code:
            if ch == "\n":
                line += 1
            if not statement.strip():
                start_line = line
            if ch in "()":
                parens = max(0, parens + (1 if ch == "(" else -1))
            if ch == "{" and parens:
                depth_kinds.append("body")
                statement += ch
                continue
            if ch == "}" and parens:
                if depth_kinds:
                    depth_kinds.pop()
                statement += ch
                continue
            if ch == ";" and parens:
                statement += ch
                continue
            if ch == "{":
                head = statement
                inside = depth_kinds[-1] if depth_kinds else "ns"
                if re.search(r"\bnamespace\b", head):
                    kind = "ns"
                elif re.search(r"\b(class|struct|union|enum)\b", head) and "(" not in head.split(
                        "=")[0]:
                    kind = "type"
                elif inside in ("ns", "type") and "(" not in head and not re.search(
                        r"\b(class|struct|union|enum)\b", head) and head.strip():
                    kind = "init"  # a braced initialiser of a variable
                else:
                    kind = "body"
                if kind == "init":
                    candidate(states, path, root, start_line, head, inside)
                depth_kinds.append(kind)
                statement = "" if kind != "init" else statement + ch
                continue
            if ch == "}":
                kind = depth_kinds.pop() if depth_kinds else "ns"
                statement = statement + ch if kind == "init" else ""
                continue
            if ch == ";":
                inside = depth_kinds[-1] if depth_kinds else "ns"
                if inside in ("ns", "type", "body") and not (depth_kinds and
                                                             depth_kinds[-1] == "init"):
                    candidate(states, path, root, start_line, statement, inside)
                statement = ""
                continue
            if depth_kinds and depth_kinds[-1] == "init":
                continue
            statement += ch
    return states


def candidate(states, path, root, line, statement, inside):
    text = " ".join(statement.split())
    if text.startswith("#") or "\n#" in statement:
        text = " ".join(l for l in statement.split("\n") if not l.strip().startswith("#"))
        text = " ".join(text.split())
    if not text or NOT_STATE.search(text.split("=")[0]):
        return
    declared = text.split("=")[0]
    if inside == "body":
        if not re.match(r"^(static|thread_local)\b", text):
            return
    elif inside == "type":
        if not re.match(r"^(static|thread_local|inline static)\b", text):
            return
    else:
        if re.match(r"^(static\s+)?(inline\s+)?[\w:<>,\s*&]+\s+[\w]+\s*(\[[^\]]*\])?$",
                    declared.strip()) is None:
            return
    if "(" in declared:
        return  # a function
    states.append((os.path.relpath(path, root), line, text))


# ---------------------------------------------------------------- the report

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--order")
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    folders, arrows = ui_arrows(root)
    cycle = largest_cycle(folders, arrows)
    print(f"ui cycle: {len(cycle)} of {len(folders)} module folders in the largest include cycle"
          + (f" ({', '.join(cycle)})" if len(cycle) > 1 else ""))
    rule_test = os.path.join(root, "tests/game/code/include_rule_test.cpp")
    if not os.path.exists(rule_test):  # where an older tree keeps it
        rule_test = os.path.join(root, "tests/game/base/include_rule_test.cpp")
    order = ui_order(args.order or rule_test)
    if order:
        place = {f: i for i, f in enumerate(order)}
        unplaced = sorted(f for f in folders if f not in place)
        back = sorted((a, b) for a, b in arrows if a in place and b in place and
                      place[b] > place[a])
        print(f"ui arrows: {len(back)} of {len(arrows)} folder arrows run back up the order"
              + (f"; folders outside the order: {', '.join(unplaced)}" if unplaced else ""))
        if args.list:
            for a, b in back:
                print(f"  back up: {a} -> {b}")
    else:
        print(f"ui arrows: {len(arrows)} folder arrows; the tree gives the folders no order")

    widgets = derived_classes(root, "Widget") | {"ScriptBaseScreen"}
    town_map, finders = interface_methods(
        os.path.join(root, "src/game/ui/selectors/town_map.h"), {"TownMap"}, widgets)
    slices, _ = interface_methods(
        os.path.join(root, "src/game/rules/selectors/town_map_slices.h"), None, widgets)
    print(f"town map: TownMap has {len(town_map)} methods, {sum(w for *_, w in town_map)} "
          f"handing out a widget or a screen"
          + (f" (and {', '.join(n for _, n, _ in finders)}, static)" if finders else "")
          + f"; its slices have {len(slices)} methods in "
          f"{len({c for c, *_ in slices})} interfaces, {sum(w for *_, w in slices)} handing out a "
          f"widget")
    if args.list:
        for c, name, widget in town_map + slices:
            if widget:
                print(f"  hands out a widget: {c}::{name}")

    screens = screen_classes(root)
    casts = support_casts(root, screens)
    concrete = [c for c in casts if c[3]]
    print(f"support casts: {len(casts)} dynamic_casts in top/support, {len(concrete)} to a "
          f"concrete screen")
    if args.list:
        for path, number, name, _ in concrete:
            print(f"  to a screen: {path}:{number}: {name}")

    states = mutable_states(root)
    # The pointer to the current run is the run itself, which holds every other state.
    run = [s for s in states if re.match(r"^RunState\s*\*", s[2])]
    states = [s for s in states if s not in run]
    print(f"states: {len(states)} process-wide mutable states in src/ besides the pointer to the "
          f"current run")
    if args.list:
        for path, number, text in states:
            print(f"  {path}:{number}: {text}")


if __name__ == "__main__":
    main()
