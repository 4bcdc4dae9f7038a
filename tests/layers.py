#!/usr/bin/env python3
"""The folders of src/ are layers: each includes only itself and the layers
below it, and no face includes another.  Reads every #include "…" of src/
and lists any that crosses a layer the wrong way.

Usage: layers.py SRC_FOLDER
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
folders = sorted(p.name for p in src.iterdir() if p.is_dir())
for folder in folders:
    if folder not in BELOW:
        wrong.append(f"{folder}/: a folder that is no layer")
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    layer = path.relative_to(src).parts[0]
    for line in path.read_text(encoding="utf-8").splitlines():
        match = re.match(r'\s*#\s*include\s+"([^/"]+)/[^"]+"', line)
        if match and match.group(1) != layer and match.group(1) not in BELOW.get(layer, set()):
            wrong.append(f"{path.relative_to(src)} includes {match.group(0).split('include')[1].strip()}")
for w in wrong:
    print(w)
print(f"{len(folders)} layers, {len(wrong)} includes that cross them the wrong way")
sys.exit(1 if wrong else 0)
