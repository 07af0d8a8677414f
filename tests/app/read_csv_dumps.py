#!/usr/bin/env python3
"""Reads every .csv dump in a folder with Python's csv module, as a spreadsheet's import would
(tab-separated, no quoting), takes the escapes back ("\\\\", "\\n", "\\t", "\\v") and prints one JSON
object: file name -> list of rows, each row its list of texts. A malformed row or an unknown escape
is an error (exit status 1) naming the file and the line."""
import csv
import json
import os
import sys

ESCAPES = {"\\": "\\", "n": "\n", "t": "\t", "v": "\v"}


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


def main():
    folder = sys.argv[1]
    dumps = {}
    try:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".csv"):
                continue
            with open(os.path.join(folder, name), newline="", encoding="utf-8") as f:
                reader = csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE, strict=True)
                dumps[name] = [[unescape(field, "%s:%d" % (name, reader.line_num)) for field in row]
                               for row in reader]
    except (csv.Error, ValueError, UnicodeDecodeError) as error:
        print(error, file=sys.stderr)
        return 1
    json.dump(dumps, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
