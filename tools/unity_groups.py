#!/usr/bin/env python3
"""Groups a library's or a test program's source files into unity units whose files can share one
translation unit.

A unity unit compiles several source files as one, so the names each file keeps to itself (its
anonymous namespace, its `static` and `const` definitions at namespace scope, its own structs and
aliases) must differ between the files of a unit. This script reads every file, gathers those
names and packs the files, in path order, first fit, into units that share none of them. A unit
holds files up to SIZE times the mean file's cost (its code without comments, in bytes): units of
short files take more of them, a long file shares its unit with fewer. A file that defines a
macro or opens a namespace for all that follows it (`using namespace` outside a function) is a
unit of its own. A file's own names must also differ
from the names that the game's headers included by the other files of its unit declare (a class,
a namespace, a function of the same name would make its own name ambiguous there).

Usage: unity_groups.py SIZE OUTPUT FILE...   writes to OUTPUT the CMake lines that give each file
its unit (its UNITY_GROUP); a file alone in its unit gets none and is compiled
by itself. OUTPUT is rewritten only when its content changes.
"""
import os
import re
import sys

TOKEN = re.compile(r"[A-Za-z_][A-Za-z0-9_]*|::|\S")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "INSTANTIATE_TEST_SUITE_P"}
DECLARING = {"struct", "class", "enum", "union", "using", "namespace"}
KEYWORDS = {"const", "constexpr", "static", "inline", "struct", "class", "enum", "union", "using",
            "namespace", "template", "typename", "return", "operator", "extern", "thread_local",
            "auto", "void", "int", "bool", "char", "double", "float", "long", "unsigned", "signed",
            "short", "noexcept", "override", "final", "decltype", "sizeof", "alignof", "static_assert",
            "std", "mutable", "volatile", "explicit", "friend", "virtual", "default", "delete"}


def strip(text):
    text = COMMENT.sub(" ", text)
    text = STRING.sub('""', text)
    return text


def own_names(text, declared=False):
    """The names a file defines that another file of its unit could define too; with declared, the
    names a header declares at namespace scope, each namespace's own name among them."""
    lines = []
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith("#define") and not declared:
            return None
        if stripped.startswith("#"):
            continue
        if re.match(r"using\s+namespace\b", line):
            if declared:
                continue
            return None
        lines.append(line)
    tokens = TOKEN.findall(strip("\n".join(lines)))
    names = set()
    brought = {}  # name -> what a using-declaration brings in under it
    # The namespaces open: "ns" for a named namespace, "anon" for an anonymous one; above them
    # `braces` counts the other braces open (a class, a function, an initialiser), which never
    # hold a namespace.
    stack = []
    braces = 0
    statement = []  # the tokens of the statement being read at namespace scope
    parens = 0
    i = 0

    def in_anonymous():
        return "anon" in stack

    def take(statement_tokens):
        """Names the statement declares, when it is one whose names stay in the file."""
        if not statement_tokens:
            return
        first = statement_tokens[0]
        local = declared or in_anonymous() or first in ("static", "const", "constexpr") or \
            first in ("struct", "class", "enum", "union", "using", "template")
        if not local:
            # A definition with external linkage is the same in every file (or a link error).
            return
        if first in TEST_MACROS and statement_tokens[1:2] == ["("]:
            # A test's definition: its name is made of its first two arguments.
            arguments = [t for t in statement_tokens[2:6] if re.match(r"[A-Za-z_]", t)]
            if first == "INSTANTIATE_TEST_SUITE_P":
                names.add("gtest_" + "".join(arguments[:2]))
            else:
                names.add("_".join(arguments[:2]) + "_Test")
            return
        if first == "using":
            # An alias may stand in several files of a unit when it names the same type there, as
            # may a using-declaration, under the last name it brings in.
            if len(statement_tokens) > 2 and statement_tokens[2] == "=":
                brought[statement_tokens[1]] = "=" + "".join(statement_tokens[3:-1])
            else:
                words = [t for t in statement_tokens if re.match(r"[A-Za-z_]", t)]
                if words:
                    brought[words[-1]] = "".join(statement_tokens[1:-1])
            return
        depth = 0
        for k, tok in enumerate(statement_tokens):
            heads = [j for j in range(k) if statement_tokens[j] in ("struct", "class", "union")]
            if tok == ":" and depth == 0 and heads and "=" not in statement_tokens[:k]:
                # A class's name; its bases that follow are names of others.
                name = statement_tokens[heads[-1] + 1]
                if name not in KEYWORDS and re.match(r"[A-Za-z_]", name):
                    names.add(name)
                break
            if tok in "(<[":
                if tok in "([" and depth == 0 and k > 0:
                    prev = statement_tokens[k - 1]
                    if prev not in KEYWORDS and re.match(r"[A-Za-z_]", prev):
                        names.add(prev)
                depth += 1
                continue
            if tok in ")>]":
                depth = max(0, depth - 1)
                continue
            if depth:
                continue
            if tok in ("=", ";", "{", ":", ",") and k > 0:
                prev = statement_tokens[k - 1]
                if prev not in KEYWORDS and re.match(r"[A-Za-z_]", prev):
                    names.add(prev)
            if tok in DECLARING and k + 1 < len(statement_tokens):
                nxt = statement_tokens[k + 1]
                if nxt not in KEYWORDS and re.match(r"[A-Za-z_]", nxt):
                    names.add(nxt)

    while i < len(tokens):
        tok = tokens[i]
        if braces == 0:
            if tok == "namespace" and parens == 0:
                # namespace a::b { or namespace {
                j = i + 1
                while j < len(tokens) and tokens[j] not in ("{", ";", "="):
                    j += 1
                if j < len(tokens) and tokens[j] == "{":
                    if declared and j > i + 1:
                        names.update(t for t in tokens[i + 1:j] if re.match(r"[A-Za-z_]", t))
                    stack.append("ns" if j > i + 1 else "anon")
                    statement = []
                    i = j + 1
                    continue
            if tok == "(":
                parens += 1
            elif tok == ")":
                parens = max(0, parens - 1)
            if tok == "{" and parens == 0:
                statement.append(tok)
                take(statement)
                braces += 1
                statement = []
            elif tok == "}" and parens == 0:
                if stack:
                    stack.pop()
                statement = []
            elif tok == ";" and parens == 0:
                statement.append(tok)
                take(statement)
                statement = []
            else:
                statement.append(tok)
        else:
            if tok == "{":
                braces += 1
            elif tok == "}":
                braces -= 1
                if braces == 0:
                    # The end of a definition; `};` ends its statement, anything else starts one.
                    statement = []
        i += 1
    # PrintTo overloads for each file's own types, as GoogleTest asks: they differ by parameter.
    names.discard("PrintTo")
    return Names(names, brought)


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Where the included headers are found: the program's sources, then the tests' own headers.
ROOTS = [os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, folder)
         for folder in ("src", "tests")]
_header_names = {}
_header_includes = {}


def included_headers(text):
    """The game's headers that the text includes, with what they include in turn."""
    seen = set()
    work = INCLUDE.findall(text)
    while work:
        name = work.pop()
        if name in seen:
            continue
        path = next((p for p in (os.path.join(root, name) for root in ROOTS) if os.path.isfile(p)),
                    None)
        if path is None:
            continue
        seen.add(name)
        if name not in _header_includes:
            with open(path, encoding="utf-8") as f:
                header = f.read()
            _header_includes[name] = INCLUDE.findall(header)
            _header_names[name] = own_names(header, declared=True).defined
        work.extend(_header_includes[name])
    return seen


def visible_names(text):
    """The names that the game's headers included by the text declare."""
    names = set()
    for header in included_headers(text):
        names |= _header_names[header]
    return names


class Names:
    """The names a file or a unit keeps to itself: its own definitions, and those that
    using-declarations bring in, which may stand in several files of a unit when they bring in the
    same thing."""

    def __init__(self, defined=(), brought=None, visible=()):
        self.defined = set(defined)
        self.brought = dict(brought or {})
        self.visible = set(visible)  # what the included headers declare

    def meets(self, other):
        if self.defined & (other.defined | other.brought.keys() | other.visible):
            return True
        if other.defined & (self.brought.keys() | self.visible):
            return True
        return any(other.brought.get(name, what) != what for name, what in self.brought.items())

    def add(self, other):
        self.defined |= other.defined
        self.brought.update(other.brought)
        self.visible |= other.visible


def main():
    size = int(sys.argv[1])
    output = sys.argv[2]
    files = sorted(sys.argv[3:])
    groups = []  # [names, files, cost]
    lines = []
    texts = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            texts[path] = f.read()
    costs = {path: len(COMMENT.sub("", text)) for path, text in texts.items()}
    budget = size * sum(costs.values()) / max(1, len(files))
    for path in files:
        text = texts[path]
        cost = costs[path]
        names = own_names(text)
        if names is None:
            groups.append([None, [path], cost])
            continue
        names.visible = visible_names(text) - names.defined
        for group in groups:
            if group[0] is not None and group[2] + cost <= budget and not group[0].meets(names):
                group[0].add(names)
                group[1].append(path)
                group[2] += cost
                break
        else:
            group = Names()
            group.add(names)
            groups.append([group, [path], cost])
    lines.append("# Written by tools/unity_groups.py: the unity unit of each file.")
    for number, (_, members, _) in enumerate(groups):
        if len(members) == 1:
            continue  # compiled alone
        for path in members:
            lines.append(f'set_source_files_properties("{path}" PROPERTIES UNITY_GROUP "{number}")')
    text = "\n".join(lines) + "\n"
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
