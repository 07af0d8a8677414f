#!/usr/bin/env python3
"""Reads every .csv dump in a folder with Python's csv module, as a spreadsheet's import would
(tab-separated, no quoting), takes the escapes back ("\\\\", "\\n", "\\r", "\\t", "\\v", "\\0") and
prints one JSON object: file name -> list of rows, each row its list of texts. With --raw the
fields are printed as the csv module reads them, escapes and all.

What the dumps' writer never writes is an error (exit status 1) naming the file and the line: text
that is not UTF-8, a last line without its line feed, a carriage return, vertical tab or zero byte
standing as itself, an empty line or a line of one field (every row is a key path and at least one
column), a backslash that starts no escape, and a line the csv module reads otherwise than as one
row of the line's fields."""
import csv
import io
import json
import os
import sys

ESCAPES = {"\\": "\\", "n": "\n", "r": "\r", "t": "\t", "v": "\v", "0": "\0"}
# What the writer always escapes, so never writes as itself (a line feed ends a line).
RAW = {"\r": "a carriage return", "\v": "a vertical tab", "\0": "a zero byte"}


def unescape(field, where):
    out = []
    i = 0
    while i < len(field):
        c = field[i]
        if c == "\\":
            if i + 1 >= len(field) or field[i + 1] not in ESCAPES:
                raise ValueError("%s: a backslash that starts no escape in %r" % (where, field))
            out.append(ESCAPES[field[i + 1]])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_dump(path, name, raw):
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise ValueError("%s: not UTF-8 text (%s)" % (name, error))
    if text and not text.endswith("\n"):
        raise ValueError("%s:%d: the last line has no line feed" % (name, text.count("\n") + 1))
    lines = text.split("\n")[:-1]
    for number, line in enumerate(lines, 1):
        where = "%s:%d" % (name, number)
        for char, what in RAW.items():
            if char in line:
                raise ValueError("%s: %s stands unescaped in %r" % (where, what, line))
        if "\t" not in line:
            raise ValueError("%s: a row of one field %r (a row is a key path and its columns)" %
                             (where, line))
    reader = csv.reader(io.StringIO(text, newline=""), delimiter="\t", quoting=csv.QUOTE_NONE,
                        strict=True)
    rows = list(reader)
    if len(rows) != len(lines):
        raise ValueError("%s: the csv module reads %d rows from %d lines" %
                         (name, len(rows), len(lines)))
    for number, (row, line) in enumerate(zip(rows, lines), 1):
        if row != line.split("\t"):
            raise ValueError("%s:%d: the csv module reads %r from %r" % (name, number, row, line))
    if raw:
        return rows
    return [[unescape(field, "%s:%d" % (name, number)) for field in row]
            for number, row in enumerate(rows, 1)]


def main():
    args = sys.argv[1:]
    raw = "--raw" in args
    args = [a for a in args if a != "--raw"]
    if len(args) != 1:
        print("usage: read_csv_dumps.py [--raw] FOLDER", file=sys.stderr)
        return 2
    folder = args[0]
    dumps = {}
    try:
        for name in sorted(os.listdir(folder)):
            if name.endswith(".csv"):
                dumps[name] = read_dump(os.path.join(folder, name), name, raw)
    except (csv.Error, ValueError, OSError) as error:
        print(error, file=sys.stderr)
        return 1
    json.dump(dumps, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
