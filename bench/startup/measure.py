#!/usr/bin/env python3
"""Start-up to first paint and memory after load, of a program and of a baseline.

    measure.py RUNS PROGRAM BASELINE COLOURS-TOOL

Runs the two alternately, RUNS times each, on the X display in $DISPLAY, each in a fresh home
folder. First paint: the first moment a capture of the program's window (by COLOURS-TOOL,
window_colours.c) shows more than two colours, counted from process start. Memory: the
proportional set size (PSS) of the program and every process below it, three seconds after
first paint. Prints a Markdown table of medians.
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_SECONDS = 3.0
TIMEOUT_SECONDS = 30.0
COLOURS_TOOL = sys.argv[4] if len(sys.argv) > 4 else "window_colours"


def window_of(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                           capture_output=True, text=True).stdout.split()
    return found[-1] if found else None


def colours_in(window):
    """Distinct colours in a sample of the window's pixels; 0 when it can't be read."""
    out = subprocess.run([COLOURS_TOOL, window], capture_output=True, text=True).stdout
    return int(out or 0)


def descendants(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    text = stat.read()
                parents[int(entry)] = int(text[text.rindex(")") + 2:].split()[1])
            except (OSError, ValueError):
                pass
    tree, changed = {root}, True
    while changed:
        changed = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                changed = True
    return tree


def pss_kib(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def fresh_env(home):
    env = dict(os.environ)
    env.update(HOME=home, XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache",
               XDG_CONFIG_HOME=f"{home}/.config")
    env.pop("QUIRREL_AUTOMATION", None)
    return env


def run_once(program):
    with tempfile.TemporaryDirectory(prefix="quirrel-bench-home-") as home:
        started = time.monotonic()
        child = subprocess.Popen([program], env=fresh_env(home), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            painted = None
            while time.monotonic() - started < TIMEOUT_SECONDS:
                window = window_of(child.pid)
                if window and colours_in(window) > 2:
                    painted = time.monotonic() - started
                    break
                time.sleep(0.005)
            if painted is None:
                raise RuntimeError(f"{program} showed nothing within {TIMEOUT_SECONDS} s")
            time.sleep(SETTLE_SECONDS)
            memory = pss_kib(descendants(child.pid))
        finally:
            os.killpg(child.pid, signal.SIGTERM)
            child.wait()
        return painted, memory


def main():
    runs, program, baseline = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    results = {program: [], baseline: []}
    for _ in range(runs):
        for name in (program, baseline):
            results[name].append(run_once(name))
    paint = {name: statistics.median(r[0] for r in rows) for name, rows in results.items()}
    memory = {name: statistics.median(r[1] for r in rows) for name, rows in results.items()}
    print(f"Medians of {runs} runs each, alternating.\n")
    print("| Measure | Quirrel Browser | Bare WebKitGTK window | Ratio |")
    print("|---|---|---|---|")
    print(f"| Start to first paint | {paint[program] * 1000:.0f} ms | "
          f"{paint[baseline] * 1000:.0f} ms | {paint[program] / paint[baseline]:.2f} |")
    print(f"| PSS of the process tree after load | {memory[program] / 1024:.1f} MiB | "
          f"{memory[baseline] / 1024:.1f} MiB | {memory[program] / memory[baseline]:.2f} |")
    for name, rows in results.items():
        print(f"\n{os.path.basename(name)}: paint ms "
              f"{[round(r[0] * 1000) for r in rows]}, PSS MiB {[round(r[1] / 1024, 1) for r in rows]}")


if __name__ == "__main__":
    main()
