#!/usr/bin/env python3
"""Reading very long numbers: memory and time of the number reader.

Usage: bench/reader.py [PROGRAM]   (default: build/brayton)

For each shape of number (a long integer part, leading zeros, a long
fraction, a long exponent) it answers the first prompt with one number of
10^7 and of 10^8 digits and prints
  - the peak resident memory of the run with 10^8 digits, in KiB;
  - the ratio of the times for 10^8 and 10^7 digits (10 means linear);
  - with valgrind present, the instructions per digit (callgrind, the
    difference between 10^6 and 10^5 digits, so start-up cancels out).
"""
import os
import shutil
import sys

from measure import instructions, run_to_closing_prompt

program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/brayton")
# Each shape: the text before the run of digits, the digit, the text after.
shapes = {
    "integer part": (b"", b"1", None),  # brought back into range by an exponent
    "leading zeros": (b"", b"0", b"20 650\n"),
    "fraction": (b"0.", b"3", b" 650\n"),
    "exponent": (b"1e", b"0", b"2 650\n"),
}


def chunks(shape, n):
    before, digit, after = shape
    block = digit * 10**6
    yield before
    for _ in range(n // 10**6):
        yield block
    yield digit * (n % 10**6) + (after or b"e-%d 650\n" % n)


print(f"{'shape':<14} {'peak KiB':>9} {'t(1e8)/t(1e7)':>14} {'instr/digit':>12}")
for name, shape in shapes.items():
    small = min(run_to_closing_prompt(program, chunks(shape, 10**7))[0] for _ in range(3))
    large, peak = min(run_to_closing_prompt(program, chunks(shape, 10**8)) for _ in range(3))
    per_digit = "-"
    if shutil.which("valgrind"):
        counts = [instructions([program], b"".join(chunks(shape, n)) + b"x\n") for n in (10**5, 10**6)]
        per_digit = f"{(counts[1] - counts[0]) / 9e5:.1f}"
    print(f"{name:<14} {peak:>9} {large / small:>14.2f} {per_digit:>12}")
