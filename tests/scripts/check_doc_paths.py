#!/usr/bin/env python3
"""Checks that every repository path the documents name in backticks exists, so a move or a
rename that forgets the docs fails here instead of sending a newcomer to a missing file.

Usage: check_doc_paths.py ROOT DOCUMENT...

Each word of a `backticked` span (outside fenced code blocks) is read as a path when it has a
"/" in it or starts with "./":
  - a word beginning with "./" or with a top folder of the repository (src/, tests/, .ci/,
    ...) is taken from ROOT;
  - a word beginning with a folder of src/ (model/open/openers.h) is taken from src/;
  - any other word ending in a source or script suffix names a folder that no longer exists;
  - other words (build/test, ~/.config/..., /dev/tty...) are no repository paths.
A "*" in a path must match at least one file; a "<placeholder>" part ends the path there
(export/<kind>/ checks export/). A path ending in "/" must be a folder.

Exit 0: every path exists; 1: a path is missing (each one named with its document and line).
"""
import glob
import os
import re
import sys

REPO_TOPS = {"src", "tests", "bench", "data", "docs", "cmake", "desktop", ".ci",
             "dev", "README.md", "LICENSE", "CMakeLists.txt"}
FILE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".py", ".sh", ".cmake", ".txt", ".md")
SPAN = re.compile(r"(?<!`)`([^`\n]+)`(?!`)")
PATH_WORD = re.compile(r"[\w.\-/*<>]+")


def spans(document):
    """The backticked spans of a Markdown file with their line numbers, fenced blocks left out."""
    fenced = False
    with open(document, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            if not fenced:
                for match in SPAN.finditer(line):
                    yield number, match.group(1)


def named_path(word, src_tops):
    """The path relative to ROOT that a word names, "" for a missing folder, None for no path."""
    started_dot = word.startswith("./")
    if started_dot:
        word = word[2:]
    if not PATH_WORD.fullmatch(word) or ("/" not in word and not started_dot):
        return None
    top = word.split("/", 1)[0]
    if started_dot or top in REPO_TOPS:
        return word
    if top in src_tops:
        return "src/" + word
    return "" if word.endswith(FILE_SUFFIXES) else None


def exists(path):
    path = path.split("<", 1)[0]
    if "*" in path:
        return bool(glob.glob(path))
    if path.endswith("/"):
        return os.path.isdir(path)
    return os.path.exists(path)


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    root, documents = sys.argv[1], sys.argv[2:]
    src = os.path.join(root, "src")
    src_tops = {name for name in os.listdir(src) if os.path.isdir(os.path.join(src, name))}
    missing = []
    for document in documents:
        shown = os.path.relpath(document, root)
        for number, span in spans(document):
            for word in span.split():
                path = named_path(word, src_tops)
                if path is None:
                    continue
                if path == "":
                    missing.append(f"{shown}:{number}: `{word}` is in no folder of the repository or of src/")
                elif not exists(os.path.join(root, path)):
                    missing.append(f"{shown}:{number}: `{word}` names {path}, which does not exist")
    for line in missing:
        print(line)
    if missing:
        print(f"{len(missing)} path(s) named in the documents do not exist: mend the path or the document")
        return 1
    print("every path the documents name exists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
