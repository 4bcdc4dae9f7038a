#!/usr/bin/env python3
"""The folders of src/ are layers: each includes only itself and the layers
below it, and no face includes another; and no files include each other,
even through others (a header and its source count as one).  Reads every
#include "…" of src/ and lists any that crosses a layer the wrong way, and
each cycle of files.

Usage: layers.py SRC_FOLDER [TESTS_FOLDER]
  with TESTS_FOLDER, also the tests of each layer, in its folder there:
  each includes only its layer and the layers below it.
"""
import pathlib
import re
import sys

# Each layer, and what it may include besides itself.
BELOW = {
    "engine": set(),
    "reader": {"engine"},
    "documents": {"engine", "reader"},
    "figures": {"engine", "reader", "documents"},
    "console": {"engine", "reader"},
    "plot": {"engine", "reader", "documents", "figures"},
    "web": {"engine", "reader", "documents", "figures"},
}

src = pathlib.Path(sys.argv[1])
wrong = []
uses = {}  # each file pair (a header and its source, without the suffix) and the pairs it includes
folders = sorted(p.name for p in src.iterdir() if p.is_dir())
for folder in folders:
    if folder not in BELOW:
        wrong.append(f"{folder}/: a folder that is no layer")
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    layer = path.relative_to(src).parts[0]
    unit = str(path.relative_to(src).with_suffix(""))
    uses.setdefault(unit, set())
    for line in path.read_text(encoding="utf-8").splitlines():
        included = re.match(r'\s*#\s*include\s+"([^"]+)\.h"', line)
        if included and included.group(1) != unit:
            uses[unit].add(included.group(1))
        match = re.match(r'\s*#\s*include\s+"([^/"]+)/[^"]+"', line)
        if match and match.group(1) != layer and match.group(1) not in BELOW.get(layer, set()):
            wrong.append(f"{path.relative_to(src)} includes {match.group(0).split('include')[1].strip()}")


def cycles():
    """Each cycle of file pairs once, from the first pair of it in order."""
    found, done = [], set()

    def visit(unit, path):
        if unit in path:
            cycle = path[path.index(unit):]
            key = frozenset(cycle)
            if key not in done:
                done.add(key)
                found.append(cycle + [unit])
            return
        if unit in finished:
            return
        for used in sorted(uses.get(unit, ())):
            visit(used, path + [unit])
        finished.add(unit)

    finished = set()
    for unit in sorted(uses):
        visit(unit, [])
    return found


# The tests of a layer test it from its own height.
if len(sys.argv) > 2:
    tests = pathlib.Path(sys.argv[2])
    for path in sorted(tests.rglob("*")):
        if path.suffix not in (".h", ".cpp") or len(path.relative_to(tests).parts) < 2:
            continue
        layer = path.relative_to(tests).parts[0]
        if layer not in BELOW:
            wrong.append(f"tests/{layer}/: a folder that is no layer")
            continue
        for line in path.read_text(encoding="utf-8").splitlines():
            match = re.match(r'\s*#\s*include\s+"([^/"]+)/[^"]+"', line)
            if match and match.group(1) in BELOW and match.group(1) != layer and \
                    match.group(1) not in BELOW[layer]:
                wrong.append(f"tests/{path.relative_to(tests)} includes {match.group(0).split('include')[1].strip()}")

for cycle in cycles():
    wrong.append("files that include each other: " + " -> ".join(cycle))
for w in wrong:
    print(w)
print(f"{len(folders)} layers, {len(uses)} file pairs, {len(wrong)} includes that cross the layers or make a cycle")
sys.exit(1 if wrong else 0)
