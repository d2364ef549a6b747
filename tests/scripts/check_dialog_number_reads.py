#!/usr/bin/env python3
"""Fails when a number a user typed is read around the guarded reader.

Every number typed into a dialog, a wizard page or a list cell goes through the readers of
src/gui/dialog_range.h (a spin box's place: src/gui/spin_number_field.h; in the core,
ParseWholeNumber of src/platform/dialog_number_text.h), which refuse "nan", "inf", "1e999",
"12abc", "1,5" and empty text. The C, C++ and wx conversions take some of those as numbers,
and a spin box brings whatever is typed into it within its range before it can be read, so
none of them may appear in a source file under src/ (the shell, every ui/ folder and the
core alike) unless the file is on the allowed list: the conversions (the strto*/wcsto*
families, *scanf, ato*, sto*, from_chars, wx's To*/wxStrto*/wxSscanf, the project's
LeadingNumber, wxNumberFormatter::FromString, and any of them taken by address to be called
through a pointer), a text stream read with >> (also one handed to a helper as an
std::istream), and wxSpinCtrl/wxSpinCtrlDouble.

    check_dialog_number_reads.py <source root> <allowed list>

The allowed list names files (relative to the root) whose conversions read no typed text,
one per line as "path | reason"; "path except F, G | reason" allows the file but for the
named functions, which read typed text. '#' starts a comment.
"""
import re
import sys
from pathlib import Path

_CONVERSION_NAMES = (
    r"ToDouble|ToCDouble|ToLong|ToCLong|ToULong|ToCULong|ToLongLong|ToULongLong|ToInt|ToUInt|"
    r"wxAtof|wxAtoi|wxAtol|atof|atoi|atol|atoll|strtod|strtod_l|strtof|strtof_l|strtold|strtold_l|"
    r"strtol|strtol_l|strtoll|strtoul|strtoull|strtoimax|strtoumax|wcstod|wcstof|wcstold|wcstol|"
    r"wcstoll|wcstoul|wcstoull|wcstoimax|wcstoumax|wxStrtod|wxStrtol|wxStrtoul|sscanf|swscanf|"
    r"wxSscanf|stod|stof|stold|stoi|stol|stoll|stoul|stoull|from_chars|LeadingNumber"
)
CONVERSIONS = re.compile(
    rf"\b({_CONVERSION_NAMES})\s*\("
    # wx's locale-aware reader of numbers
    r"|\bwxNumberFormatter::FromString\b"
    # a conversion taken by its address (or named as a function) to be called through a pointer
    rf"|(?:&\s*|\bstd::|(?<![\w:])::)(?:\w+::)*({_CONVERSION_NAMES})\b(?!\s*\()"
)
# A spin box brings what is typed into it within its range before a dialog can read it.
SPIN_BOX = re.compile(r"\bwxSpinCtrl(Double)?\b")
# A text stream read with >>: its variables (also an input stream handed to a helper, by
# reference or by value), and one made and read on the same line.
STREAM_VARIABLE = re.compile(
    r"\b(?:std::)?(?:w?i?stringstream|w?istream|basic_istream\s*<[^>]*>)\s*&?\s*(\w+)\s*[({;,)=]"
)
STREAM_READ_INLINE = re.compile(r"\bw?i?stringstream\s*[({].*[)}]\s*>>")
STREAM_TARGET = re.compile(r">>\s*(\w+)")
WORD_VARIABLE = re.compile(r"\b(?:std::)?w?string\s*&?\s*(\w+)")


def read_allowed(path):
    """{file: (reason, functions still checked)}."""
    allowed = {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        line = line.split("#", 1)[0]
        if not line.strip():
            continue
        name, _, reason = line.partition("|")
        if not reason.strip():
            sys.stderr.write(f'{path}:{number}: "{name.strip()}" has no reason after \'|\'\n')
            sys.exit(2)
        name, _, checked = name.partition(" except ")
        functions = [f.strip() for f in checked.split(",") if f.strip()]
        allowed[name.strip()] = (reason.strip(), functions)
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
        if path.suffix in (".cpp", ".h", ".hpp", ".cc"):
            yield path.relative_to(root).as_posix(), path


def reads_of(lines):
    """The numbers of the lines that read a number around the guarded reader."""
    codes = [code_of(line) for line in lines]
    streams, words = set(), set()
    for code in codes:
        streams.update(STREAM_VARIABLE.findall(code))
        words.update(WORD_VARIABLE.findall(code))
    stream_read = re.compile(r"\b(" + "|".join(sorted(streams)) + r")\s*>>") if streams else None

    def reads_a_number(code):
        # A stream that only splits a text into words (strings) converts nothing.
        return any(target not in words for target in STREAM_TARGET.findall(code))

    for number, code in enumerate(codes, 1):
        if CONVERSIONS.search(code) or SPIN_BOX.search(code):
            yield number
        elif (STREAM_READ_INLINE.search(code) or
              (stream_read and stream_read.search(code))) and reads_a_number(code):
            yield number


def main():
    root = Path(sys.argv[1])
    allowed = read_allowed(sys.argv[2])
    failures = []
    seen = set()
    for rel, path in checked_files(root):
        lines = path.read_text(errors="replace").splitlines()
        reason, checked = allowed.get(rel, (None, []))
        still = set()
        for function in checked:
            still |= function_lines(lines, function)
        for number in reads_of(lines):
            seen.add(rel)
            if reason is None or number in still:
                failures.append(f"{rel}:{number}: reads a typed number around the guarded reader: "
                                f"{lines[number - 1].strip()}")
    # Entries that no longer read are worth removing, but do not fail: the readers are moved
    # onto the guarded reader on several branches at once.
    for rel in sorted(set(allowed) - seen):
        print(f"note: {rel} is allowed its own conversions but has none; drop it from {sys.argv[2]}")
    if failures:
        print("\n".join(failures))
        print()
        print(f"{len(failures)} conversion(s) of typed text. Read the field with the readers of")
        print("src/gui/dialog_range.h (a spin box's place: src/gui/spin_number_field.h; the core:")
        print("ParseWholeNumber, src/platform/dialog_number_text.h); a number in a field of a")
        print("file with FileNumber or FileInteger (src/platform/token_numbers.h). The list")
        print(f"{sys.argv[2]} of files that keep their own conversions only shrinks.")
        return 1
    print(f"every number typed into a dialog under {root}/src goes through the guarded reader")
    return 0


if __name__ == "__main__":
    sys.exit(main())
