#!/usr/bin/env python3
"""Checks that no reader passes over a record in silence.

A reading loop is any loop of src/ whose header or body calls a function that reads a line or
a record (std::getline, fgets, NextTextLine, ReadLine, ReadWholeLine, ReadRecord, NextLine,
ReadRow...: every name Read.../Next... ending in Line, Record or Row). In a reading loop every
`continue`, every `break` of the loop and every `return` leaves the rest of a record, or of
the file, unread. Each one must either

- note the record in RefusedLines (platform/refused_lines.h): the block that holds it, or the
  condition that leads to it, calls Note on a RefusedLines object, passes one to a call, or
  calls a function that does (found in the sources, to any depth); the refused record is then
  told once with the file and its first line;
- or end the input: the condition that leads to it is the read itself (`if (!ReadLine(...))
  break;`: the file is at its end or cannot be read);
- or stop at the user's word: the condition that leads to it asks whether the user cancelled
  (a call named ...Cancel...);
- or say why what it passes over is no record of the file, with a comment "// not a record:
  <why>" (a blank line, a header, a GPS sentence of another kind, lines a detector need not
  see), or why it leaves nothing out, with "// nothing left out: <why>" (the record is handed
  to the caller, which reads on; a failure that ends the whole read is told), on its line, on
  the line of the `if` that leads to it or of its loop (for every jump of a detector's loop),
  or on a comment line just above one of those.

A reader object's record call is a read too: `Next(...)` or `NextData(...)` called on a
variable the file declares of a type named ...Reader or ...Stream (TextLineReader,
SurferFileReader, KvrLineStream...), whatever the call is named.

A loop that reads into a record (platform/record_disposition.h: a TextRecord, a
BinaryRecord<...>, or a type that derives from one of them or names one with `using`)
leaves nothing out in silence, whatever its jumps: the record is kept, refused or named no
record by the loop, and one left with none of these refuses itself. Any call that is handed
such a record reads into it, whatever the call is named. The type settles it; no spelling is
asked for.

A sniffer (a variable of a type named ...Sniffer) looks at a file's first records to tell
which kind of file it is: it keeps nothing and loads nothing, so its calls are no reads and
what its loops pass over is no record left out of anything.

The scanner knows C++ only as far as this needs: comments, strings and characters, the
braces, parentheses and brackets, and the statements if/else, for, while, do, switch, try.
A brace that opens inside another statement (a function body, a lambda, a class) starts a
new function: its returns and loops are its own.

The known drops not mended yet stand in PENDING, one a line: "<path>: <the line's code>";
(a jump alone on its line is known by the line of the `if` that leads to it); they are named
but pass. An entry that no longer drops fails, so the list only shrinks.

Usage: check_silent_drops.py ROOT [PENDING]

Exit 0: no silent drop; 1: a silent drop (each one named with its file and line), or a
pending entry that no longer drops.
"""
import os
import re
import sys

READ_CALL = re.compile(r"^(getline|fgets|(Read|Next)\w*(Line|Record|Row)(s|At|Start)?)$")
NOT_READS = {"NextOnLine"}  # walks the positions of a survey line: reads no file
EXCUSED = re.compile(r"//\s*(not a record|nothing left out):\s*\S")
CANCEL = re.compile(r"Cancel")
# Variables of a reader's type, whose Next... calls read records; of a sniffer's, whose calls
# read nothing; and records.
READER_DECLARED = re.compile(r"\b\w+(?:Reader|Stream)\s*>?\s*[&*]?\s*(\w+)\s*[({;=,)]")
SNIFFER_DECLARED = re.compile(r"\b\w+Sniffer\s*[&*]?\s*(\w+)\s*[({;=,)]")
# The record types: the two the platform hands out, and those made of them.
RECORD_TYPES = {"TextRecord", "BinaryRecord"}
RECORD_BASES = r"(?:RecordDisposition|TextRecord|BinaryRecord\s*<[^;{}]*>)"
RECORD_DERIVED = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*public\s+"
                            + RECORD_BASES)
RECORD_ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*(?:\w+::)*" + RECORD_BASES + r"\s*;")


def record_declared(types):
    """Declarations of variables of the record types (a template's arguments, a namespace
    before it)."""
    names = "|".join(sorted(types))
    return re.compile(r"\b(?:" + names + r")(?:\s*<[^;(){}]*>)?\s*[&*]?\s*(\w+)\s*[({;=,)]")
RECORD_CALL = re.compile(r"^Next\w*$")
REFUSED_DECLARED = re.compile(
    r"\bRefusedLines\s*[&*]?\s*(\w+(?:\s*,\s*[&*]?\s*\w+)*)\s*(?=[;,)={]|$)", re.M)
# What is no code: raw strings, comments, strings, characters, preprocessor lines (numbers
# too, for their digit separators are no characters).
NOT_CODE = re.compile(r"""
    (?P<raw>R"(?P<delim>[^()\\\s]{0,16})\((?:.|\n)*?\)(?P=delim)")
  | (?P<comment>//[^\n]*|/\*(?:.|\n)*?\*/)
  | (?P<string>"(?:\\.|[^"\\\n])*")
  | (?P<number>\b\d(?:[\w.]|'(?=\w))*)
  | (?P<char>'(?:\\.|[^'\\\n])*')
  | (?P<preprocessor>^[ \t]*\#(?:\\\n|[^\n])*)
""", re.X | re.M)
TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|&&|\|\||\S")
# After a block opened inside a statement, these go on with the statement (`};`, `}, b)`,
# `}.Call()`); anything else starts the next statement (the next function after a body).
GOES_ON = {";", ",", ".", "->", "(", ")", "[", "]", "=", ":", "?", "<", ">", "&&", "||", "+",
           "-", "*", "/", "|", "&"}


class Token:
    __slots__ = ("text", "line")

    def __init__(self, text, line):
        self.text = text
        self.line = line


def tokenize(source):
    """Returns the tokens (strings, characters and numbers as "0") and, per line, the comments
    on it and whether the line holds code."""
    comments = {}
    pieces, at, line = [], 0, 1
    for match in NOT_CODE.finditer(source):
        kind = match.lastgroup if match.lastgroup != "delim" else "raw"
        text = match.group(0)
        pieces.append(source[at:match.start()])
        line += source.count("\n", at, match.start())
        if kind == "comment":
            comments.setdefault(line, []).append(text)
        line += text.count("\n")
        keep = " 0 " if kind in ("raw", "string", "number", "char") else " "
        pieces.append(keep + "\n" * text.count("\n"))
        at = match.end()
    pieces.append(source[at:])
    tokens, code_lines = [], set()
    for number, line in enumerate("".join(pieces).split("\n"), 1):
        for text in TOKEN.findall(line):
            tokens.append(Token(text, number))
            code_lines.add(number)
    return tokens, comments, code_lines


class Frame:
    """One enclosing construct of a statement: a loop, a switch, an if branch, a block or a
    function."""
    __slots__ = ("kind", "condition", "line", "tokens", "name")

    def __init__(self, kind, condition=(), line=0, name=""):
        self.kind = kind
        self.name = name
        self.condition = list(condition)
        self.line = line
        self.tokens = []  # a loop's header and body; a block's statements


class Parser:
    """Walks the statements of one file and hands every jump, with its enclosing frames, to
    `on_jump`; every function body, with the name before its parameters, to `on_function`."""

    def __init__(self, tokens, on_jump, on_function):
        self.t = tokens
        self.on_jump = on_jump
        self.on_function = on_function

    def text(self, i):
        return self.t[i].text if i < len(self.t) else ""

    def record(self, frames, start, end):
        """Adds the tokens to the frames that hold them, out to the named function they are
        in (a lambda's tokens are its function's too; a class or a namespace keeps none)."""
        for frame in reversed(frames):
            if frame.kind in ("loop", "block", "function"):
                frame.tokens.extend(self.t[start:end])
            if frame.kind == "function" and frame.name:
                break

    def matching(self, i):
        """The index just past the parenthesis or bracket group that opens at i."""
        pairs = {"(": ")", "[": "]"}
        depth = []
        while i < len(self.t):
            text = self.t[i].text
            if text in pairs:
                depth.append(pairs[text])
            elif depth and text == depth[-1]:
                depth.pop()
                if not depth:
                    return i + 1
            i += 1
        return i

    def statements(self, i, frames):
        while i < len(self.t) and self.text(i) != "}":
            i = self.statement(i, frames)
        return i

    def block(self, i, frames, kind="block", name=""):
        frame = Frame(kind, line=self.t[i].line, name=name)
        i = self.statements(i + 1, frames + [frame])
        if kind == "function":
            self.on_function(name, frame.tokens)
        return min(i + 1, len(self.t))

    def body(self, i, frames):
        if self.text(i) == "{":
            self.record(frames, i, i + 1)
            end = self.block(i, frames)
            self.record(frames, end - 1, end)
            return end
        return self.statement(i, frames)

    def statement(self, i, frames):
        word = self.text(i)
        if word == "{":
            return self.body(i, frames)
        if word in ("if", "while", "for", "switch"):
            j = i + 1
            if self.text(j) == "constexpr":
                j += 1
            end = self.matching(j)
            self.record(frames, i, end)
            condition = self.t[j:end]
            if word == "if":
                j = self.body(end, frames + [Frame("if", condition, self.t[i].line)])
                if self.text(j) == "else":
                    self.record(frames, j, j + 1)
                    j = self.body(j + 1, frames + [Frame("if", condition, self.t[i].line)])
                return j
            kind = "switch" if word == "switch" else "loop"
            frame = Frame(kind, condition, self.t[i].line)
            frame.tokens.extend(condition)
            return self.body(end, frames + [frame])
        if word == "do":
            frame = Frame("loop", line=self.t[i].line)
            j = self.body(i + 1, frames + [frame])
            if self.text(j) == "while":
                end = self.matching(j + 1)
                frame.tokens.extend(self.t[j + 1:end])
                self.record(frames, j, end)
                j = end
            return j + 1 if self.text(j) == ";" else j
        if word in ("try", "else"):
            return self.body(i + 1, frames)
        if word == "catch":
            return self.body(self.matching(i + 1), frames)
        if word in ("case", "default"):
            j = i
            while j < len(self.t) and self.text(j) != ":":
                j += 1
            return j + 1
        if word in ("continue", "break", "return"):
            j = i
            while j < len(self.t) and self.text(j) not in (";", "}"):
                j = self.matching(j) if self.text(j) in ("(", "[") else j + 1
            self.record(frames, i, j)
            self.on_jump(word, self.t[i], frames)
            return j + 1 if self.text(j) == ";" else j
        return self.expression(i, frames)

    def expression(self, i, frames):
        """A statement that is none of the above: up to its `;`, with any brace inside it
        (a body, a lambda, an initializer, a class) read as a function of its own."""
        depth = 0
        start = i
        while i < len(self.t):
            text = self.text(i)
            if text in ("(", "["):
                depth += 1
            elif text in (")", "]"):
                depth -= 1
            elif text == ";" and depth <= 0:
                self.record(frames, start, i + 1)
                return i + 1
            elif text == "}":
                break
            elif text == "{":
                self.record(frames, start, i)
                name = self.function_name(i)
                i = self.block(i, frames, "function", name)
                start = i
                if depth <= 0 and self.text(i) not in GOES_ON:
                    return i
                continue
            i += 1
        self.record(frames, start, i)
        return max(i, start + 1) if i < len(self.t) else len(self.t)

    def open_paren(self, j):
        """The index of the `(` that the `)` at j closes, or -1 when none does."""
        depth = 0
        while j >= 0:
            if self.t[j].text == ")":
                depth += 1
            elif self.t[j].text == "(":
                depth -= 1
                if depth == 0:
                    break
            j -= 1
        return j

    def lambda_name(self, j):
        """For the `)` at j that ends a lambda's parameters, the name the lambda is given
        (`auto refuse = [&](...) {`), else "" for a lambda and None for no lambda."""
        j = self.open_paren(j)
        if j < 1 or self.t[j - 1].text != "]":
            return None
        j -= 1
        while j >= 0 and self.t[j].text != "[":
            j -= 1
        if j >= 2 and self.t[j - 1].text == "=" and re.match(r"\w", self.t[j - 2].text):
            return self.t[j - 2].text
        return ""

    def function_name(self, i):
        """The name before the parameters of the body that opens at i, if it has one."""
        j = i - 1
        while j >= 0 and self.t[j].text in ("const", "override", "noexcept", "final", "mutable"):
            j -= 1
        if j < 0 or self.t[j].text != ")":
            return ""
        lambda_name = self.lambda_name(j)
        if lambda_name is not None:
            return lambda_name
        j = self.open_paren(j)
        return self.t[j - 1].text if j > 0 and re.match(r"\w", self.t[j - 1].text) else ""


def calls(tokens):
    """The names called in `tokens`: (name, index of the name)."""
    for k in range(len(tokens) - 1):
        if tokens[k + 1].text == "(" and re.match(r"[A-Za-z_]\w*$", tokens[k].text):
            yield tokens[k].text, k


def notes(tokens, refused_names, noting, stem, local_names=()):
    """Whether `tokens` note a record: Note on a RefusedLines, a RefusedLines handed to a
    call, or a call to a function that does one of those (`noting`: (stem, name) of a body
    that notes, (None, name) when every body of the name does)."""
    for name, k in calls(tokens):
        if name == "Note" and k >= 2 and tokens[k - 1].text in (".", "->"):
            target = tokens[k - 2].text
            if target in refused_names or target == ")":
                return True
        if (stem, name) in noting or (name not in local_names and (None, name) in noting):
            return True
    for k, token in enumerate(tokens):
        if token.text in refused_names and 0 < k < len(tokens) - 1:
            if tokens[k - 1].text in ("(", ",", "&", "*") and tokens[k + 1].text in (")", ","):
                return True
    return False


def arguments(tokens, k):
    """The tokens of the call's arguments at their own depth, for the call named at k."""
    end = k + 1
    depth = 0
    while end < len(tokens):
        if tokens[end].text in ("(", "["):
            depth += 1
        elif tokens[end].text in (")", "]"):
            depth -= 1
            if depth == 0:
                return
        elif depth == 1:
            yield tokens[end]
        end += 1


def read_calls(tokens, readers=(), records=(), sniffers=()):
    """The reads among the calls in `tokens`: (name, index of the name)."""
    for name, k in calls(tokens):
        on = tokens[k - 2].text if k >= 2 and tokens[k - 1].text in (".", "->") else None
        if on in sniffers:
            continue  # a look at the file's kind reads no record
        if READ_CALL.match(name) and name not in NOT_READS:
            yield name, k
        elif RECORD_CALL.match(name) and on in readers:
            yield name, k
        elif records and any(t.text in records for t in arguments(tokens, k)):
            yield name, k


def reads(tokens, file):
    return any(True for _ in read_calls(tokens, file.readers, file.records, file.sniffers))


def reads_into_record(tokens, file):
    """Whether a read in `tokens` hands its record out as a record."""
    return any(any(t.text in file.records for t in arguments(tokens, k))
               for _, k in read_calls(tokens, file.readers, file.records, file.sniffers))


def sources(root):
    for folder, dirs, names in os.walk(os.path.join(root, "src")):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                yield os.path.join(folder, name)


class File:
    def __init__(self, path):
        self.path = path
        with open(path, encoding="utf-8", errors="replace") as f:
            self.source = f.read()
        self.tokens, self.comments, self.code_lines = tokenize(self.source)
        self.jumps = []
        self.functions = []
        Parser(self.tokens, lambda *jump: self.jumps.append(jump),
               lambda *function: self.functions.append(function)).statements(0, [])

    def excused(self, line):
        """Whether `line`, or the comment lines just above it, say why it is no record."""
        if any(EXCUSED.search(c) for c in self.comments.get(line, [])):
            return True
        line -= 1
        while line > 0 and line in self.comments and line not in self.code_lines:
            if any(EXCUSED.search(c) for c in self.comments[line]):
                return True
            line -= 1
        return False


def silent_jump(file, word, token, frames, noting):
    """Whether the jump leaves a record of a reading loop out in silence."""
    # The frames the jump leaves: up to its loop (continue, break) or its function (return).
    inner = []
    loops = []
    for frame in reversed(frames):
        if frame.kind == "function":
            break
        if frame.kind == "switch" and word == "break":
            return False
        inner.append(frame)
        if frame.kind == "loop":
            loops.append(frame)
            if word != "return":
                break
    if not any(reads(loop.tokens, file) for loop in loops):
        return False
    if any(reads_into_record(loop.tokens, file) for loop in loops):
        return False  # the record settles itself: refused unless kept or named no record
    guards = [frame for frame in inner if frame.kind == "if"]
    if any(reads(frame.condition, file) for frame in guards):
        return False  # the read itself failed: the input is at its end or unreadable
    if any(CANCEL.search(name) for frame in guards for name, _ in calls(frame.condition)):
        return False  # the user stopped the read, and is told so by the cancel
    # The block that holds the jump; a jump that is the whole branch of an `if` has none.
    said = list(inner[0].tokens) if inner and inner[0].kind != "if" else []
    for frame in guards:
        said.extend(frame.condition)
    if notes(said, file.refused_names, noting, file.stem, file.local_names):
        return False
    lines = [token.line] + [frame.line for frame in guards] + [loop.line for loop in loops]
    return not any(file.excused(line) for line in lines)


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    root = sys.argv[1]
    pending = set()
    if len(sys.argv) == 3:
        with open(sys.argv[2], encoding="utf-8") as entries:
            pending = {e.strip() for e in entries if e.strip() and not e.startswith("#")}
    files = [File(path) for path in sources(root)]
    # A RefusedLines is known by the names the file and its header (or source) give one.
    declared = {}
    for file in files:
        names = set()
        for match in REFUSED_DECLARED.finditer(file.source):
            names.update(re.findall(r"\w+", match.group(1)))
        declared[os.path.splitext(file.path)[0]] = declared.get(
            os.path.splitext(file.path)[0], set()) | (names - {"const", "class", "struct"})
    for file in files:
        file.refused_names = declared[os.path.splitext(file.path)[0]]
    # The record types are the platform's and those the sources make of them.
    types = set(RECORD_TYPES)
    for file in files:
        types.update(RECORD_DERIVED.findall(file.source))
        types.update(RECORD_ALIAS.findall(file.source))
    record_names = record_declared(types)
    # Readers, sniffers and records are known by the names the file and its header give them.
    readers, sniffers, records = {}, {}, {}
    for file in files:
        stem = os.path.splitext(file.path)[0]
        readers.setdefault(stem, set()).update(READER_DECLARED.findall(file.source))
        sniffers.setdefault(stem, set()).update(SNIFFER_DECLARED.findall(file.source))
        records.setdefault(stem, set()).update(record_names.findall(file.source))
    for file in files:
        stem = os.path.splitext(file.path)[0]
        file.readers = readers[stem]
        file.sniffers = sniffers[stem]
        file.records = records[stem]
    # A function notes when its body does. A name called is looked up in the file and its
    # header first; a name of several bodies elsewhere (Add, Set) notes only when all do.
    bodies = {}
    for file in files:
        file.stem = os.path.splitext(file.path)[0]
        for name, body in file.functions:
            if name:
                bodies.setdefault(name, []).append((file, body))
    local_names = {}
    for file in files:
        local_names.setdefault(file.stem, set()).update(name for name, _ in file.functions)
    for file in files:
        file.local_names = local_names[file.stem]
    noting = set()  # (stem, name) of a body that notes; (None, name) when all bodies do
    facts = {name: [(file, notes(body, file.refused_names, set(), file.stem),
                     {callee for callee, _ in calls(body)}) for file, body in defined]
             for name, defined in bodies.items()}
    while True:
        found = set()
        for name, defined in facts.items():
            every = True
            for file, direct, callees in defined:
                if direct or any((file.stem, c) in noting or (
                        c not in file.local_names and (None, c) in noting) for c in callees):
                    found.add((file.stem, name))
                else:
                    every = False
            if every:
                found.add((None, name))
        found -= noting
        if not found:
            break
        noting |= found
    silent = 0
    still = set()
    for file in files:
        lines = file.source.split("\n")
        for word, token, frames in file.jumps:
            if silent_jump(file, word, token, frames, noting):
                path = os.path.relpath(file.path, root)
                # A jump alone on its line is known by the `if` that leads to it.
                at = token.line
                if re.fullmatch(r"(continue|break|return\b.*);", lines[at - 1].strip()):
                    at = next((f.line for f in reversed(frames) if f.kind == "if"), at)
                code = lines[at - 1].split("//")[0].strip()
                if f"{path}: {code}" in pending:
                    still.add(f"{path}: {code}")
                    print(f"{path}:{token.line}: pending: {code}")
                    continue
                print(f"{path}:{token.line}: `{word}` in a reading loop leaves a record out in "
                      f"silence: {lines[token.line - 1].strip()}")
                silent += 1
    for entry in sorted(pending - still):
        print(f"pending entry that no longer drops (take it off the list): {entry}")
        silent += 1
    if silent:
        print(f"{silent} silent drop(s). Note the record in RefusedLines "
              "(platform/refused_lines.h), or, when what is passed over is no record of the "
              "file, say so on the line: \"// not a record: <why>\" (or \"// nothing left out: "
              "<why>\" when the jump leaves no record unread)")
        return 1
    return 0

if __name__ == "__main__":
    sys.exit(main())
