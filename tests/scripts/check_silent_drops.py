#!/usr/bin/env python3
"""Checks that the instrument log readers and converters never pass over a record in silence:
in their sources, a statement `if (!<name>(...)) continue;` whose name parses, scans or
decodes (Parse..., Scan..., Decode...) drops whatever the call refused without a word. Such a
record is noted in RefusedLines (platform/refused_lines.h), which tells it once with the file
and its first line. A call that sifts out what is no record of the file at all (a GPS sentence
of another kind, an entry of the program's own settings) says so on its line with a comment
"// not a record: <why>".

Usage: check_silent_drops.py ROOT

Exit 0: no silent drop; 1: a silent drop (each one named with its file and line).
"""
import os
import re
import sys

# The readers and converters of the instruments' logs, from ROOT.
READERS = [
    "src/instruments/quenda", "src/instruments/rbs", "src/instruments/sarvo",
    "src/instruments/t440", "src/instruments/t450", "src/import/excess3", "src/import/em61",
    "src/import/surfer", "src/instruments/station/import_410_ascii.cpp",
]
SILENT_DROP = re.compile(
    r"if\s*\(\s*!\s*[\w:.>-]*(Parse|Scan|Decode)\w*\s*\(.*\)\s*\)\s*continue\s*;")
EXCUSED = re.compile(r"//\s*not a record:\s*\S")


def sources(root):
    for reader in READERS:
        path = os.path.join(root, reader)
        if os.path.isfile(path):
            yield path
            continue
        for folder, _, names in os.walk(path):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    found = 0
    for path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as lines:
            for number, line in enumerate(lines, 1):
                code = line.split("//", 1)[0]
                if SILENT_DROP.search(code) and not EXCUSED.search(line):
                    print(f"{os.path.relpath(path, root)}:{number}: drops a record in silence: "
                          f"{line.strip()}")
                    found += 1
    if found:
        print(f"{found} silent drop(s). Note the record in RefusedLines "
              "(platform/refused_lines.h), or, when the call sifts out what is no record of the "
              "file, say so on the line: // not a record: <why>")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
