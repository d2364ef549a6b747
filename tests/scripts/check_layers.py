#!/usr/bin/env python3
"""Checks that the folders of src/ stay layers: every '#include "..."' (and every <wx/...>)
of src/ must be allowed by src/LAYERS, and no folders may include each other in a circle.

    check_layers.py <source root> <known list>          check; exit 1 on a fault
    check_layers.py <source root> <known list> --list   print today's violations as a list

The folders are layered while files move into place, so the known list names the includes the
rules forbid today, one "src/file -> included header" a line. The check fails on a violation
that is not on the list and on a listed one that no longer occurs: the list only shrinks.
After a move, `--list > <known list>` writes the shorter list.

A file belongs to the top folder of src/ it lies in ("views"), or to that folder's ui/ part
("views/ui") when a folder named ui lies on its path; "wx" stands for the wxWidgets headers.
A folder that holds several layers gives a subfolder a line of its own ("model/document:
model"): that subfolder's files are a layer of their own, checked against the folder's other
parts too. Seen from outside, the folder stays one layer: whoever may include "model" may
include each of its sublayers.
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c')
WX = 'wx'


class RulesError(Exception):
    pass


def node_of(rel_path, sublayers=()):
    """The layer of a path relative to src/ ("views/map/ui/x.h" -> "views/ui"); a path in a
    subfolder with a line of its own belongs to that subfolder ("model/document/x.h")."""
    parts = rel_path.split('/')
    if len(parts) < 2:
        return None
    if 'ui' in parts[1:-1]:
        return parts[0] + '/ui'
    for depth in range(len(parts) - 1, 1, -1):
        folder = '/'.join(parts[:depth])
        if folder in sublayers:
            return folder
    return parts[0]


def sublayers_of(rules):
    """The lines that name a subfolder of a headless folder ("model/document")."""
    return {name for name in rules if '/' in name and not is_ui(name)}


def folder_of(node):
    """The top folder a sublayer belongs to; a top folder or ui part is its own."""
    return node.split('/')[0] if '/' in node and not is_ui(node) else node


def is_ui(node):
    return node.endswith('/ui') or node == 'gui'


def entries(path):
    """The lines of a list file that say something, '#' starting a comment, with their numbers."""
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip()
            if line:
                yield number, line


def read_rules(path):
    """Returns {node: [direct dependencies]} from the LAYERS file, in file order."""
    rules = {}
    for number, line in entries(path):
        if ':' not in line:
            raise RulesError(f'{path}:{number}: expected "folder: what it may include"')
        name, deps = line.split(':', 1)
        name = name.strip()
        if name in rules:
            raise RulesError(f'{path}:{number}: {name} has a second line')
        rules[name] = deps.split()
    return rules


def expand(rules, extra_nodes, rules_path):
    """Direct dependencies with "*/ui" replaced by every ui part; checks every name."""
    nodes = set(rules) | set(extra_nodes)
    ui_nodes = sorted(n for n in nodes if n.endswith('/ui'))
    direct = {}
    for name, deps in rules.items():
        out = []
        for dep in deps:
            if dep == '*/ui':
                out.extend(n for n in ui_nodes if n != name)
            elif dep == WX or dep in rules:
                out.append(dep)
            else:
                raise RulesError(f'{rules_path}: {name} may include "{dep}", which has no line of its own')
        direct[name] = out
    # Seen from outside, a folder is one layer: a line that names it grants its sublayers too.
    subs = sublayers_of(rules)
    for name, deps in direct.items():
        for sub in sorted(subs):
            if folder_of(sub) in deps and folder_of(name) != folder_of(sub) and sub not in deps:
                deps.append(sub)
    return direct


def find_circle(graph):
    """One circle of the graph {node: iterable of nodes} as a list [a, b, ..., a], or None."""
    state = {}

    def visit(node, path):
        state[node] = 'open'
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 'open':
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt, path)
                if found:
                    return found
        path.pop()
        state[node] = 'done'
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node, [])
            if found:
                return found
    return None


def closures(direct):
    allowed = {}

    def reach(node):
        if node in allowed:
            return allowed[node]
        seen = set()
        for dep in direct.get(node, ()):
            seen.add(dep)
            if dep != WX:
                seen |= reach(dep)
        allowed[node] = seen
        return seen

    for node in direct:
        reach(node)
    return allowed


def scan(src, sublayers):
    """Every include of src/ as (file relative to src, line, header as written, layer)."""
    includes = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    bracket, header = match.groups()
                    if bracket == '<':
                        if header.startswith('wx/'):
                            includes.append((rel, number, header, WX))
                        continue
                    # Quoted includes are found beside the file first, then from src/.
                    beside = os.path.normpath(os.path.join(os.path.dirname(rel), header))
                    if os.path.isfile(os.path.join(src, beside)) and not beside.startswith('..'):
                        target = node_of(beside.replace(os.sep, '/'), sublayers)
                    else:
                        target = node_of(header, sublayers)
                    if target and os.path.isdir(os.path.join(src, target.split('/')[0])):
                        includes.append((rel, number, header, target))
    return includes


def source_files(src):
    """Every source file of src/, as a path relative to it with "/" between folders."""
    for folder, _, files in os.walk(src):
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')


def read_known(path):
    known = set()
    if not os.path.exists(path):
        return known
    for number, line in entries(path):
        if ' -> ' not in line:
            raise RulesError(f'{path}:{number}: expected "src/file -> included header"')
        known.add(line)
    return known


def key(rel, header):
    return f'src/{rel} -> {header}'


def main(argv):
    args = [a for a in argv[1:] if a != '--list']
    if len(args) != 2:
        print(__doc__.strip().split('\n\n')[1], file=sys.stderr)
        return 2
    root, known_path = args
    listing = '--list' in argv[1:]
    src = os.path.join(root, 'src')
    rules_path = os.path.join(src, 'LAYERS')

    stray = sorted(rel for rel in source_files(src) if node_of(rel) is None)
    if stray:
        for rel in stray:
            print(f'src/{rel}: a source file at the root of src/ belongs to no layer: '
                  'move it into the folder that owns it', file=sys.stderr)
        return 2

    try:
        rules = read_rules(rules_path)
        sublayers = sublayers_of(rules)
        for sub in sorted(sublayers):
            if folder_of(sub) not in rules:
                raise RulesError(f'{rules_path}: {sub} is a part of {folder_of(sub)}, which has no line')
            if not os.path.isdir(os.path.join(src, sub)):
                raise RulesError(f'{rules_path}: {sub} has a line, but there is no such folder')
        includes = scan(src, sublayers)
        file_nodes = {n for _, _, _, n in includes if n != WX}
        file_nodes |= {node_of(rel, sublayers) for rel in source_files(src)}
        missing = sorted(n for n in file_nodes if n not in rules)
        if missing:
            raise RulesError(f'{rules_path}: no line for {", ".join(missing)}: say what it may include')
        direct = expand(rules, file_nodes, rules_path)
        circle = find_circle({n: [d for d in deps if d != WX] for n, deps in direct.items()})
        if circle:
            raise RulesError(f'{rules_path}: the rules go in a circle: {" -> ".join(circle)}')
        # A path from a headless folder to the wxWidgets part starts with a headless folder
        # naming a ui/ folder, gui/ or wx itself.
        for node in sorted(direct):
            if is_ui(node):
                continue
            wrong = sorted(d for d in direct[node] if is_ui(d) or d == WX)
            if wrong:
                raise RulesError(f'{rules_path}: {node} is headless and may never include {", ".join(wrong)}')
        allowed = closures(direct)
        known = read_known(known_path)
    except (OSError, RulesError) as error:
        print(error, file=sys.stderr)
        return 2

    violations = []
    for rel, number, header, target in includes:
        source = node_of(rel, sublayers)
        if target != source and target not in allowed[source]:
            violations.append((rel, number, header, source, target))

    if listing:
        print('# Includes that src/LAYERS forbids and that are still to be moved away, one')
        print('# "file -> included header" a line. Written by tests/scripts/check_layers.py --list;')
        print('# the layering check fails when a line is missing here or no longer occurs.')
        for entry in sorted({key(rel, header) for rel, _, header, _, _ in violations}):
            print(entry)
        return 0

    failures = 0
    occurring = set()
    for rel, number, header, source, target in violations:
        occurring.add(key(rel, header))
        if key(rel, header) in known:
            continue
        print(f'src/{rel}:{number}: includes "{header}", but {source} may not include {target} (src/LAYERS)')
        failures += 1

    for entry in sorted(known - occurring):
        print(f'{known_path}: "{entry}" no longer occurs: remove it from the list')
        failures += 1

    # Folders that include each other, counting every include not already on the known list.
    edges = {}
    for rel, number, header, target in includes:
        source = node_of(rel, sublayers)
        if target == WX or target == source or key(rel, header) in known:
            continue
        edges.setdefault(source, {}).setdefault(target, (rel, number, header))
    circle = find_circle({n: list(t) for n, t in edges.items()})
    if circle:
        steps = []
        for a, b in zip(circle, circle[1:]):
            rel, number, header = edges[a][b]
            steps.append(f'  {a} -> {b}: src/{rel}:{number} includes "{header}"')
        print('folders include each other in a circle: ' + ' -> '.join(circle))
        print('\n'.join(steps))
        failures += 1

    if failures:
        print()
        print('Include only what src/LAYERS lets the folder include: move the shared piece down to')
        print('the folder that owns it. docs/architecture.md describes the layers.')
        return 1
    print(f'every include of src/ keeps to src/LAYERS ({len(known)} on the known list still to be moved)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
