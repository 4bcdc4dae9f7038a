#!/usr/bin/env python3
"""One whole run on the usual inputs, against cat writing the same report.

Usage: bench/startup.py [PROGRAM] [RUNS]   (default: build/brayton, 400)

Prints
  - the instructions of one run (callgrind; needs valgrind);
  - the peak resident memory of the program itself, in MB (10^6 bytes),
    read at the closing prompt;
  - the wall-time ratio of the program to `cat` writing the same report,
    the median of the ratios of paired runs (the two started one after the
    other, in alternating order, each with its input from a file and its
    output to a pipe that is read to the end).
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from measure import instructions, run_to_closing_prompt

program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/brayton")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 400
answers = b"20\n650\nx\n"


def wall(command, stdin_path):
    with open(stdin_path, "rb") as stdin:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=subprocess.PIPE, check=True)
        return time.perf_counter() - start


with tempfile.TemporaryDirectory() as folder:
    answers_path = os.path.join(folder, "answers")
    report_path = os.path.join(folder, "report")
    with open(answers_path, "wb") as f:
        f.write(answers)
    with open(report_path, "wb") as f:
        f.write(subprocess.run([program], input=answers, stdout=subprocess.PIPE, check=True).stdout)

    if shutil.which("valgrind"):
        print(f"instructions per run: {instructions([program], answers) / 1e6:.3f} M")
    else:
        print("instructions per run: - (no valgrind)")

    _, peak_kib = run_to_closing_prompt(program, [b"20\n650\n"])
    print(f"peak memory: {peak_kib * 1024 / 1e6:.2f} MB")

    ratios = []
    for k in range(runs):
        if k % 2:
            ours = wall([program], answers_path)
            theirs = wall(["cat", report_path], answers_path)
        else:
            theirs = wall(["cat", report_path], answers_path)
            ours = wall([program], answers_path)
        ratios.append(ours / theirs)
    print(f"wall time against cat: {statistics.median(ratios):.2f}x (median of {runs} paired runs)")
