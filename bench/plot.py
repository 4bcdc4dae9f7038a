#!/usr/bin/env python3
"""The instructions of one brayton-plot run for each of its outputs, by
callgrind (needs valgrind): on the usual inputs, on a real cycle (losses in
compression and expansion, and a regenerator) and on an odd pair.  The
whole run counts, start-up included.  With a second program, each count
beside that program's, and the ratio.

The targets: every figure at most 2.5 M instructions and the whole SVG
document at most 12 M, on the usual inputs and on the real cycle.

Usage: bench/plot.py [BRAYTON_PLOT [BEFORE]]   (default: build/brayton-plot)
"""
import os
import subprocess
import sys

from measure import instructions

program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/brayton-plot")
before = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
figures = ("pv", "manovella", "temperature", "pressioni", "ts", "bilancio", "meccanismo")
outputs = [("the SVG document", [], 12e6), ("--resoconto", ["--resoconto"], None),
           ("--passaggi", ["--passaggi"], None)] + [
    (f"--figura {figure}", ["--figura", figure], 2.5e6) for figure in figures] + [
    (f"--csv {table}", ["--csv", table], None) for table in ("stati", "manovella", "temperature", "pressioni",
                                                             "entropia", "bilancio", "prestazioni")]
cases = [("usual", ["--", "20", "650"], True),
         ("real", ["--eta-c", "0.85", "--eta-e", "0.9", "--rigenerazione", "0.8", "--", "20", "650"], True),
         ("odd", ["--", "-8.2", "1917"], False)]
missed = 0
for case, inputs, targeted in cases:
    for name, args, target in outputs:
        count = instructions([program, *args, *inputs], b"")
        line = f"{case:>5}  {name:<22} {count / 1e6:6.2f} M"
        if before:
            try:
                earlier = instructions([before, *args, *inputs], b"")
                line += f"   before {earlier / 1e6:6.2f} M   ratio {count / earlier:5.2f}"
            except subprocess.CalledProcessError:  # an output the other program lacks
                line += "   before   none"
        if targeted and target:
            over = count > target
            missed += over
            line += f"   target {target / 1e6:4.1f} M {'MISSED' if over else 'met'}"
        print(line, flush=True)
print(f"{missed} targets missed")
