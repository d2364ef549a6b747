#!/usr/bin/env python3
"""Checks that no source tests a date's or a clock time's fields by hand: a comparison of a
name holding day, month, hour, minute or second with a field's end (12, 13, 23, 24, 31, 32,
59, 60), or a clamp of such a name into one, outside platform/civil_calendar. Such a test
does not know the month's length (04/31, 02/29 of a common year pass it) and moves or drops
the record by its own rule. CivilDateFault and ClockTimeFault (platform/civil_calendar.h)
are the one check of a date's and a time's fields, and they say what is wrong. A comparison
that is no range test (a day written before the month, found by its being above 12) says so
on its line with a comment "// not a range check: <why>".

Usage: check_calendar_checks.py ROOT

Exit 0: no hand-written range test; 1: one or more (each named with its file and line).
"""
import os
import re
import sys

# The calendar module itself holds the checks.
ALLOWED = {"src/platform/civil_calendar.cpp", "src/platform/civil_calendar.h"}
FIELD = re.compile(r"day|month|hour|minute|second", re.IGNORECASE)
OPERAND = r"(?:\+\+|--)?[A-Za-z_][\w.]*(?:->[\w.]+)*(?:\[[\w:]+\])?"
END = r"(?:12|13|23|24|31|32|59|60)(?:\.0*)?(?![\w.])"
COMPARE = r"(?<![<>\-])(?:<=|>=|<|>)(?![<>=])"
NAME_FIRST = re.compile(rf"({OPERAND})\s*{COMPARE}\s*{END}")
END_FIRST = re.compile(rf"(?<![\w.]){END}\s*{COMPARE}\s*({OPERAND})")
CLAMP = re.compile(rf"clamp\s*\(\s*({OPERAND})\s*,\s*[-\w]+\s*,\s*{END}\s*\)")
EXCUSED = re.compile(r"//\s*not a range check:\s*\S")


def sources(root):
    for folder, _, names in os.walk(os.path.join(root, "src")):
        for name in sorted(names):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                if os.path.relpath(path, root).replace(os.sep, "/") not in ALLOWED:
                    yield path


def range_tests(code):
    for pattern in (NAME_FIRST, END_FIRST, CLAMP):
        for match in pattern.finditer(code):
            if FIELD.search(match.group(1)):
                yield match.group(0)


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
                tests = list(range_tests(code))
                if tests and not EXCUSED.search(line):
                    print(f"{os.path.relpath(path, root)}:{number}: tests a calendar field by "
                          f"hand ({tests[0]}): {line.strip()}")
                    found += 1
    if found:
        print(f"{found} hand-written calendar range test(s). Ask CivilDateFault or "
              "ClockTimeFault (platform/civil_calendar.h), which know the months' lengths and "
              "say what is wrong; or, when the comparison is no range test, say so on the "
              "line: // not a range check: <why>")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
