"""Writing a generator's output files, or with --check only listing the ones out of date."""

import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


class Output:
    """The files one generator writes below the repository's root."""

    def __init__(self, script):
        self.script = script
        self.check = "--check" in sys.argv[1:]
        self.stale = []

    def write(self, relative, text):
        path = os.path.join(ROOT, relative)
        if os.path.exists(path):
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    return
        self.stale.append(relative)
        if self.check:
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    def finish(self):
        """With --check, ends the run with the files that are out of date."""
        if self.check and self.stale:
            sys.exit("out of date: " + ", ".join(self.stale) + " (run python3 tools/%s)" % self.script)
