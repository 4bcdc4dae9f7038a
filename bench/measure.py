"""Helpers for the benchmarks: run the program on an input and measure it."""
import os
import re
import subprocess
import tempfile
import time


def _asleep_in_read(pid):
    with open(f"/proc/{pid}/stat") as f:
        state = f.read().rsplit(")", 1)[1].split()[0]
    try:
        with open(f"/proc/{pid}/syscall") as f:
            in_read = f.read().split()[0] == "0"  # read, on x86-64
    except OSError:
        in_read = True
    return state == "S" and in_read


def _peak_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        return int(re.search(r"^VmHWM:\s+(\d+)", f.read(), re.M).group(1))


def run_to_closing_prompt(program, chunks):
    """Feeds `chunks` (bytes) to the program, waits until it sleeps at the
    closing prompt and answers it.  Returns the seconds until it slept there
    and its peak resident memory in KiB (the high-water mark of its own
    memory, read while it waits: the launcher's memory does not count)."""
    child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    start = time.perf_counter()
    for chunk in chunks:
        child.stdin.write(chunk)
    child.stdin.flush()
    asleep = 0
    while asleep < 3:  # asleep in a read three samples in a row
        time.sleep(0.002)
        if child.poll() is not None:
            raise SystemExit(f"{program} ended before the closing prompt: an answer did not read")
        asleep = asleep + 1 if _asleep_in_read(child.pid) else 0
    elapsed = time.perf_counter() - start
    peak = _peak_kib(child.pid)
    child.stdin.write(b"x\n")
    child.stdin.close()
    if child.wait() != 0:
        raise SystemExit(f"{program} ended with status {child.returncode}")
    return elapsed, peak


def instructions(command, stdin_bytes):
    """Instructions executed by `command` on `stdin_bytes`, by callgrind."""
    fd, out = tempfile.mkstemp()
    os.close(fd)
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                   input=stdin_bytes, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out) as f:
        total = int(re.search(r"^summary: (\d+)", f.read(), re.M).group(1))
    os.remove(out)
    return total
