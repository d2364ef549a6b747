#!/usr/bin/env python3
"""Fails when a file of src/ makes a saving object and no row of the saving table names it.

The saving table (tests/saving/) runs every writer over the ways a run goes wrong: a cancel,
an input that yields nothing, a failing input, two outputs on one file. It covers every
writer only while each file that commits a file for the user has a row; this check keeps it
so. A file is a writer when its code makes one of the saving objects (a variable, a
temporary, make_unique/make_shared/optional/new of one, one held by value in a container,
under any namespace or any alias the tree gives it) or calls one of the saving functions; a
reference or pointer to one passed in is the caller's. A row names its writer's source file as a "src/..." text; a row
(or an entry of the list below) for x.cpp covers x.h.

    check_saving_table.py <source root> <saving objects> <still without a row> <table>...

The saving objects list gives "Type or function | file stem that defines it" (the definers are
the saving path itself and need no row). The second list names writers that have no row yet, as
"path | reason"; an entry whose file has a row, or is no writer, fails so the list shrinks.
"""
import re
import sys
from pathlib import Path


def read_list(path):
    entries = {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        line = line.split("#", 1)[0]
        if not line.strip():
            continue
        name, bar, reason = line.partition("|")
        if not bar or not reason.strip():
            print(f'{path}:{number}: "{name.strip()}" has no reason after \'|\'', file=sys.stderr)
            sys.exit(2)
        entries[name.strip()] = reason.strip()
    return entries


def code_lines(text):
    """The lines of code, without comments, #include lines or string literals."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for number, line in enumerate(text.splitlines(), 1):
        line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
        line = line.split("//", 1)[0]
        if re.match(r"\s*#\s*include", line):
            continue
        yield number, line


def makes(types):
    names = "|".join(re.escape(t) for t in types)
    qualified = rf"(?<![\w:])(?:(?:::)?\w+::)*(?:{names})"
    held = r"(?:unique_ptr|shared_ptr|weak_ptr|reference_wrapper)"
    return re.compile(
        rf"{qualified}\s+[A-Za-z_]\w*\s*(?:[({{;=,)\[]|$)"  # a variable or member by value
        rf"|{qualified}\s*[({{]"  # a temporary, or a call of a saving function
        rf"|\b(?:make_unique|make_shared|optional)\s*<\s*(?:(?:::)?\w+::)*(?:{names})\s*>"
        rf"|\bnew\s+(?:(?:::)?\w+::)*(?:{names})\b"
        # held by value in a container (a pointer or a reference to one is the caller's)
        rf"|\b(?!{held}\b)\w+\s*<\s*(?:(?:::)?\w+::)*(?:{names})\s*[,>]"
    )


def aliases(paths, types):
    """Other names given to the saving objects anywhere in the tree ("using Run = OutputSet",
    "typedef AtomicFile Save")."""
    names = "|".join(re.escape(t) for t in types)
    using = re.compile(rf"\busing\s+(\w+)\s*=\s*(?:(?:::)?\w+::)*(?:{names})\s*;")
    typedef = re.compile(rf"\btypedef\s+(?:(?:::)?\w+::)*(?:{names})\s+(\w+)\s*;")
    found = set()
    for path in paths:
        for _, line in code_lines(path.read_text(errors="replace")):
            found.update(using.findall(line))
            found.update(typedef.findall(line))
    return found


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    root = Path(sys.argv[1])
    objects = read_list(sys.argv[2])
    pending = read_list(sys.argv[3])
    tables = sys.argv[4:]

    rows = set()
    for table in tables:
        rows.update(re.findall(r'"(src/[\w./-]+\.(?:cpp|h))"', Path(table).read_text()))

    failures = []
    for row in sorted(rows):
        if not (root / row).is_file():
            failures.append(f"{row}: a row of the saving table names a file that does not exist")

    definers = set(objects.values())
    sources = [
        p for p in sorted((root / "src").rglob("*")) if p.suffix in (".cpp", ".h", ".hpp", ".cc")
    ]
    pattern = makes(set(objects.keys()) | aliases(sources, objects.keys()))
    writers = {}
    for path in sources:
        rel = path.relative_to(root).as_posix()
        if rel.rsplit(".", 1)[0] in definers:
            continue
        for number, line in code_lines(path.read_text(errors="replace")):
            # A typedef gives a name; it makes nothing.
            if pattern.search(re.sub(r"\btypedef\b[^;]*;", "", line)):
                writers.setdefault(rel, number)
                break

    def named(rel, names):
        stem = rel.rsplit(".", 1)[0]
        return rel in names or (rel.endswith(".h") and stem + ".cpp" in names)

    def covered(rel):
        return named(rel, rows)

    for rel, number in sorted(writers.items()):
        if covered(rel) or named(rel, pending):
            continue
        failures.append(
            f"{rel}:{number}: commits a file through a saving object, and no row of the saving "
            f"table names {rel}"
        )
    for rel in sorted(pending):
        if rel in writers and covered(rel):
            failures.append(f"{rel}: has a row now; drop it from {sys.argv[3]}")
        elif rel not in writers and rel.rsplit(".", 1)[0] + ".h" not in writers:
            failures.append(f"{rel}: makes no saving object; drop it from {sys.argv[3]}")

    for failure in failures:
        print(failure)
    if failures:
        print()
        print("Give each writer a row in the saving table (" + ", ".join(tables) + ") that names")
        print("its source file and runs it over a cancel, an input that yields nothing, a failing")
        print("input and two outputs on one file, as the writer has them.")
        return 1
    with_row = sum(1 for rel in writers if covered(rel))
    print(f"{with_row} of the {len(writers)} writer files under {root}/src have a row in the saving "
          f"table; the others are listed without one")
    return 0


if __name__ == "__main__":
    sys.exit(main())
