#!/usr/bin/env python3
"""Checks the program's command ids (src/gui/command_ids.h) for numbers given twice.

Usage: check_command_ids.py HEADER SHARED_LIST

Every `inline constexpr int kName = ...;` of the header is read: `Id(N)` as the header's Id()
maps it, a plain number as it is, a wx stock id (wxID_...) by its name. Two names with one
value fail the check unless SHARED_LIST gives that group of names (one group a line, names
separated by spaces, then "|" and why they share). A program number must stay in the range wx
accepts and clear of wx's reserved range and of the recent-file ids. The report ends with the
next free number a new command may take.

Exit 0: clean; 1: a duplicate or a number out of range; 2: a list entry without a reason.
"""
import re
import sys

DECLARATION = re.compile(r"^\s*inline constexpr int (\w+) = (.+?);")
WX_RESERVED = range(4999, 6000)


def program_number(expression):
    """The value of an id's expression and the number it was written with (None for wx's)."""
    match = re.fullmatch(r"Id\((\d+)\)", expression)
    if match:
        written = int(match.group(1))
        return (written if written < 0x7FFF else written - 30000), written
    if expression.isdigit():
        return int(expression), int(expression)
    return expression, None


def read_shared(path):
    groups = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            names, _, reason = text.partition("|")
            if not reason.strip():
                print(f"{path}:{number}: the shared ids {names.strip()} have no reason", file=sys.stderr)
                sys.exit(2)
            groups.append(frozenset(names.split()))
    return groups


def main():
    header, shared_list = sys.argv[1], sys.argv[2]
    shared = read_shared(shared_list)
    by_value = {}
    faults = []
    highest_written = 0
    recent = None
    with open(header, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            match = DECLARATION.match(line)
            if not match:
                continue
            name, expression = match.groups()
            value, written = program_number(expression.strip())
            if name == "kRecentFileFirst":
                recent = range(value, value + 10)
            elif name.startswith("kPane"):
                continue  # status-bar panes are no commands
            by_value.setdefault(value, []).append((name, number))
            if written is None:
                continue
            if not 0 < value < 0x7FFF:
                faults.append(f"{header}:{number}: {name} = {value} is outside the ids wx accepts")
            elif value in WX_RESERVED:
                faults.append(f"{header}:{number}: {name} = {value} lies in wx's reserved ids")
            if 32768 <= written < 33768:
                highest_written = max(highest_written, written)
    for value, names in by_value.items():
        if recent and isinstance(value, int) and value in recent and names[0][0] != "kRecentFileFirst":
            faults.append(f"{header}:{names[0][1]}: {names[0][0]} = {value} lies among the recent files")
        if len(names) > 1 and frozenset(n for n, _ in names) not in shared:
            listed = ", ".join(f"{n} (line {line})" for n, line in names)
            faults.append(f"{header}: {listed} share the id {value}")
    for fault in faults:
        print(fault)
    print(f"next free command id: Id({highest_written + 1})")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
