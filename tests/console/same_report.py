#!/usr/bin/env python3
"""Runs a reference build of the program and other builds of it on the same
inputs and reports every input whose report differs by a single byte.

Usage: same_report.py REFERENCE_PROGRAM OTHER_PROGRAM...
(a program may be a script that runs one, under an emulator say)

   or: same_report.py --inputs
prints the inputs, one pair a line.

   or: same_report.py --resoconto BRAYTON BRAYTON_PLOT DOCUMENTS
compares brayton's report blocks, from the echo of the inputs to the
friction totals, with what `brayton-plot --resoconto T1c T3c` writes, on
every input whose two numbers brayton-plot takes as its arguments: all of
them from DOCUMENTS --resoconto, the same code in one process for every input, and
one in ten of them from brayton-plot itself.
"""
import concurrent.futures
import difflib
import os
import random
import subprocess
import sys


def inputs():
    # The edges of the arithmetic, each ambient with each maximum.
    ambient = "-273 -272.99 -100 -40 0 1e-40 -1e-45 20 25.5 35 40 200 1e39 -1e39 1e-300 0.1 1e6".split()
    maximum = "-300 -273 0 1e-40 100 200 257.754 400 650 923 1500 2000 2100 1e39 -1e39 3e38 1e10".split()
    lines = [f"{a} {m}" for a in ambient for m in maximum]
    # Text the reader has rules for.
    lines += ["abc", "20abc", "20,5 7", "1e 700", "1.2.3", "- 5", "6.5e2 .5", "1e400 1", "0x10", "+.e5", "5. 1E+3x"]
    # Pseudo-random temperatures with 1 to 9 significant digits.
    generator = random.Random(1907)
    for _ in range(400):
        a, b = -300 + generator.random() * 400, -300 + generator.random() * 3000
        lines.append(f"{a:.{generator.randint(1, 9)}g} {b:.{generator.randint(1, 9)}g}")
    return lines


def report(program, line):
    run = subprocess.run([program], input=f"{line}\nx\n".encode(), stdout=subprocess.PIPE, check=False)
    return run.stdout, run.returncode


def blocks(report):
    """The report's lines from the echo of the inputs to the friction totals."""
    lines = report.split(b"\n")
    first = next(n for n, line in enumerate(lines) if line.startswith(b" T1c = "))
    last = next(n for n, line in enumerate(lines) if line.startswith(b" Lseg= "))
    return b"\n".join(lines[first:last + 1]) + b"\n"


def same_blocks(brayton, plot, documents):
    lines = inputs()
    batch = subprocess.run([documents, "--resoconto"], input="".join(f"{line}\n" for line in lines).encode(),
                           stdout=subprocess.PIPE, check=True).stdout.split(b"\0")[:-1]
    assert len(batch) == len(lines)

    def compare(n):
        line, expected = lines[n], batch[n]
        if not expected:
            return None  # not two whole numbers: brayton-plot refuses them
        if n % 10 == 0:
            run = subprocess.run([plot, "--resoconto", *line.split()], stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, check=False)
            if run.returncode != 0 or run.stdout != expected:
                return False
        return blocks(report(brayton, line)[0]) == expected
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(compare, range(len(lines))))
    compared = [line for line, same in zip(lines, results) if same is not None]
    differ = [line for line, same in zip(lines, results) if same is False]
    for line in differ:
        print(f"differs: brayton-plot --resoconto {line}")
    print(f"compared brayton's report blocks with brayton-plot --resoconto on {len(compared)} inputs: "
          f"{len(differ)} differ")
    return 0 if compared and not differ else 1


def main():
    if sys.argv[1] == "--inputs":
        print("\n".join(inputs()))
        return 0
    if sys.argv[1] == "--resoconto":
        return same_blocks(sys.argv[2], sys.argv[3], sys.argv[4])
    reference, others = sys.argv[1], sys.argv[2:]
    lines = inputs()
    jobs = [(program, line) for program in [reference] + others for line in lines]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = dict(zip(jobs, pool.map(lambda job: report(*job), jobs)))
    differ = 0
    for program in others:
        for line in lines:
            expected, actual = results[(reference, line)], results[(program, line)]
            if actual != expected:
                differ += 1
                print(f"differs: {program} on input '{line}'")
                diff = difflib.unified_diff(expected[0].decode(errors="replace").splitlines(),
                                            actual[0].decode(errors="replace").splitlines(), lineterm="", n=0)
                print("\n".join(list(diff)[2:8]), f"(status {expected[1]}, {actual[1]})")
    print(f"compared {len(lines)} inputs on {len(others)} builds: {differ} reports differ")
    return 0 if differ == 0 else 1


sys.exit(main())
