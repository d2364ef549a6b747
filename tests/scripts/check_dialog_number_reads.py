#!/usr/bin/env python3
"""Fails when a number a user typed is read around the guarded reader.

Every number typed into a dialog, a wizard page or a list cell goes through the readers of
src/gui/dialog_range.h (or, in the core, ParseWholeNumber of src/platform/
dialog_number_text.h), which refuse "nan", "inf", "1e999", "12abc", "1,5" and empty text.
The C and wx conversions take some of those as numbers, so they may not appear in a ui/
folder outside src/gui/, nor in the core code that reads a dialog's text for it.

    check_dialog_number_reads.py <source root> <allowed list>

The allowed list names files (relative to the root) whose conversions read no typed text,
one per line as "path | reason"; '#' starts a comment.
"""
import re
import sys
from pathlib import Path

CONVERSIONS = re.compile(
    r"\b(ToDouble|ToCDouble|ToLong|ToCLong|ToULong|ToCULong|ToLongLong|ToULongLong|wxAtof|wxAtoi|wxAtol|"
    r"atof|atoi|atol|atoll|strtod|strtof|strtold|strtol|strtoll|strtoul|strtoull|sscanf|stod|stof|stold|"
    r"stoi|stol|stoll|stoul|stoull)\s*\("
)

# Core code that reads text typed into a dialog for the dialog: the whole file, or only the
# named function.
GUARDED_CORE = {
    "src/model/grid/line_laybacks.cpp": None,
    "src/positioning/gps_interpolation/interpolator_values.cpp": None,
    "src/positioning/utm_setup.cpp": "ParseLatLonText",
}


def read_allowed(path):
    allowed = {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        line = line.split("#", 1)[0]
        if not line.strip():
            continue
        name, _, reason = line.partition("|")
        if not reason.strip():
            sys.stderr.write(f'{path}:{number}: "{name.strip()}" has no reason after \'|\'\n')
            sys.exit(2)
        allowed[name.strip()] = reason.strip()
    return allowed


def code_of(line):
    """The line without its comment and string literals: only code names a conversion."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = line.split("//", 1)[0]
    stripped = line.strip()
    if stripped.startswith("*") or stripped.startswith("/*") or stripped.startswith("#"):
        return ""
    return line


def function_lines(lines, name):
    """The numbers of the lines of the named function's definition (up to its closing brace
    at the start of a line)."""
    inside = False
    numbers = set()
    for number, line in enumerate(lines, 1):
        if not inside and re.search(rf"\b{name}\s*\(", line) and not line.rstrip().endswith(";") \
                and not line.startswith((" ", "\t")):
            inside = True
        if inside:
            numbers.add(number)
            if line.startswith("}"):
                inside = False
    return numbers


def checked_files(root):
    src = root / "src"
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h", ".hpp", ".cc"):
            continue
        rel = path.relative_to(root).as_posix()
        parts = path.relative_to(src).parts
        if rel in GUARDED_CORE:
            yield rel, path, GUARDED_CORE[rel]
        elif "ui" in parts[:-1] and parts[0] != "gui":
            yield rel, path, None


def main():
    root = Path(sys.argv[1])
    allowed = read_allowed(sys.argv[2])
    failures = []
    seen = set()
    for rel, path, function in checked_files(root):
        lines = path.read_text(errors="replace").splitlines()
        only = function_lines(lines, function) if function else None
        for number, line in enumerate(lines, 1):
            if only is not None and number not in only:
                continue
            if not CONVERSIONS.search(code_of(line)):
                continue
            seen.add(rel)
            if rel not in allowed:
                failures.append(f"{rel}:{number}: reads a typed number around the guarded reader: {line.strip()}")
    # Entries that no longer read are worth removing, but do not fail: the readers are moved
    # onto the guarded reader on several branches at once.
    for rel in sorted(set(allowed) - seen):
        print(f"note: {rel} is allowed its own conversions but has none; drop it from {sys.argv[2]}")
    if failures:
        print("\n".join(failures))
        print()
        print(f"{len(failures)} conversion(s) of typed text. Read the field with the readers of")
        print("src/gui/dialog_range.h (the core: ParseWholeNumber, src/platform/dialog_number_text.h), or,")
        print(f"for a file whose conversions read no typed text, add it to {sys.argv[2]} with a one-line reason.")
        return 1
    print(f"every number typed into a dialog under {root}/src goes through the guarded reader")
    return 0


if __name__ == "__main__":
    sys.exit(main())
