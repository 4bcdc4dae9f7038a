#!/usr/bin/env python3
"""Each quantity's symbol is spelled in its table: outside the tables (the
table of quantities, the table of inputs and the list of the solution's
steps), no source file of src/ (C++ or the page's scripts) writes five or more symbols of quantities
as strings of their own ("T2c"); it reads them from the tables.  Comments
do not count, nor a symbol inside a longer string ("T2c,V3").

Usage: symbols.py SRC_FOLDER
"""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
tables = {"documents/quantities.h", "documents/inputs.h", "documents/solution_steps.cpp"}
STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# The page's scripts write strings in single quotes too.
SCRIPT_STRING = re.compile(r'"((?:[^"\\\n]|\\.)*)"|\'((?:[^\'\\\n]|\\.)*)\'')


def code(text):
    """The text without its comments (a // inside a string is kept)."""
    out, at = [], 0
    for match in re.finditer(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/', text, re.S):
        out.append(text[at:match.start()])
        out.append(match.group(0) if match.group(0).startswith('"') else "")
        at = match.end()
    return "".join(out) + text[at:]


symbols = set(re.findall(r'\.symbol = "([^"]+)"', (src / "documents/quantities.h").read_text(encoding="utf-8")))
inputs = (src / "documents/inputs.h").read_text(encoding="utf-8")
symbols |= set(re.findall(r'\.name = "[^"]+", \.symbol = "([^"]+)"', inputs))
symbols.discard("")
assert len(symbols) > 50, f"read only {len(symbols)} symbols from the tables"
too_many = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp", ".js") or str(path.relative_to(src)) in tables:
        continue
    strings = (SCRIPT_STRING if path.suffix == ".js" else STRING).findall(code(path.read_text(encoding="utf-8")))
    spelled = sorted({s for found in strings for s in ([found] if isinstance(found, str) else found) if s in symbols})
    if len(spelled) >= 5:
        too_many.append(f"{path.relative_to(src)} spells {len(spelled)} symbols: {', '.join(spelled)}")
print("\n".join(too_many))
print(f"{len(symbols)} symbols; {len(too_many)} files outside the tables spell five or more")
sys.exit(1 if too_many else 0)
