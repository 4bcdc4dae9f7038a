#!/usr/bin/env python3
"""The instructions of one brayton-plot run for each of its outputs, on the
usual inputs and on an odd pair, by callgrind (needs valgrind).  The whole
run counts, start-up included.

Usage: bench/plot.py [BRAYTON_PLOT]   (default: build/brayton-plot)
"""
import os
import sys

from measure import instructions

program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/brayton-plot")
outputs = [("the SVG document", []), ("--resoconto", ["--resoconto"]), ("--passaggi", ["--passaggi"])] + [
    (f"--figura {figure}", ["--figura", figure]) for figure in ("pv", "manovella", "temperature", "pressioni", "ts",
                                                               "bilancio", "meccanismo")] + [
    (f"--csv {table}", ["--csv", table]) for table in ("stati", "manovella", "temperature", "pressioni", "entropia",
                                                       "bilancio")]
for inputs in (["20", "650"], ["-8.2", "1917"]):
    for name, args in outputs:
        count = instructions([program, *args, "--", *inputs], b"")
        print(f"{' '.join(inputs):>11}  {name:<22} {count / 1e6:6.2f} M instructions")
