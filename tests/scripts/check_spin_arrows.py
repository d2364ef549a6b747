#!/usr/bin/env python3
"""Checks that no window outside src/gui/ makes spin controls or handles their events.

Usage: check_spin_arrows.py ROOT

A number field's arrows are the field's own (SpinNumberField::AddArrows in
src/gui/spin_number_field.h): they step the number the field shows, once a click, and
their handler is written so that no click can freeze the program. A dialog that makes its
own spin button or spin box, or handles a spin event, steps from a value of its own and can
set the native control from inside the native control's step, which under GTK loops for
ever. Every source under src/ but src/gui/ is read, comments and string literals left out,
for:
  - an include of <wx/spinbutt.h> or <wx/spinctrl.h>;
  - a spin event: wxEVT_SPIN..., an EVT_SPIN...( table entry, or wxSpinEvent;
  - a spin control made: wxSpinButton, wxSpinCtrl or wxSpinCtrlDouble followed by "(" or
    "{", or declared as an object (a pointer to the arrows a field returns is fine);
  - the scroll events a spin button sends under their scroll names (wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_THUMBTRACK and their EVT_ macros), which are the
    spin events by another name.

Exit 0: clean; 1: a form was found (each named with its file and line).
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
SPIN_CLASS = r"wxSpin(?:Button|Ctrl|CtrlDouble)\b"
FORMS = [
    (re.compile(r'#\s*include\s*[<"]wx/spin(?:butt|ctrl)\.h[>"]'),
     "includes the spin controls' header"),
    (re.compile(r"\bwxEVT_SPIN\w*"), "handles a spin event"),
    (re.compile(r"\bEVT_SPIN\w*\s*\("), "handles a spin event in an event table"),
    (re.compile(r"\bwxSpinEvent\b"), "handles a spin event"),
    (re.compile(r"\b(?:wxEVT_SCROLL_(?:LINEUP|LINEDOWN|THUMBTRACK)|"
                r"EVT_SCROLL_(?:LINEUP|LINEDOWN|THUMBTRACK)\s*\()"),
     "handles a spin event under its scroll name"),
    (re.compile(SPIN_CLASS + r"\s*[({]"), "makes a spin control"),
    (re.compile(SPIN_CLASS + r"\s*(?:<[^>]*>)?\s+(?!\*)\w+\s*[({;=]"), "makes a spin control"),
    (re.compile(r"\b(?:std::)?(?:unique_ptr|make_unique|shared_ptr|make_shared)\s*<\s*"
                + SPIN_CLASS), "makes a spin control"),
]
ADVICE = ("a number field's arrows are SpinNumberField::AddArrows "
          "(src/gui/spin_number_field.h)")

CODE_NOISE = re.compile(
    r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def code_of(text):
    """The text with comments and literals blanked, each line where it was; the name in an
    #include "..." line is kept."""
    out = []
    last = 0
    for m in CODE_NOISE.finditer(text):
        line_start = text[text.rfind("\n", 0, m.start()) + 1:m.start()]
        if m.group(0).startswith('"') and re.match(r"\s*#\s*include\s*$", line_start):
            continue
        out.append(text[last:m.start()])
        out.append(re.sub(r"[^\n]", " ", m.group(0)))
        last = m.end()
    out.append(text[last:])
    return "".join(out)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    src = os.path.join(argv[1], "src")
    gui = os.path.join(src, "gui") + os.sep
    found = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            path = os.path.join(folder, name)
            if not name.endswith(SOURCE_SUFFIXES) or path.startswith(gui):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                code = code_of(f.read())
            for number, line in enumerate(code.split("\n"), 1):
                for form, what in FORMS:
                    if form.search(line):
                        found.append(f"{os.path.relpath(path, argv[1])}:{number}: {what}: "
                                     f"{line.strip()}")
                        break
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} place(s) where a window makes or handles spin controls itself: "
              + ADVICE)
        return 1
    print("no window makes or handles spin controls itself")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
