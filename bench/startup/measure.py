#!/usr/bin/env python3
"""Start-up to first paint and memory after load, of a program and of baselines.

    measure.py RUNS COLOURS-TOOL PROGRAM BASELINE...

PROGRAM and each BASELINE are command lines (split on spaces). Runs them in turn, RUNS times each, on the X display in $DISPLAY, each in a fresh home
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
COLOURS_TOOL = sys.argv[2]


def windows_of(pid):
    """The program's visible X windows: besides its main window a toolkit may map others."""
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          capture_output=True, text=True).stdout.split()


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


def run_once(command):
    with tempfile.TemporaryDirectory(prefix="quirrel-bench-home-") as home:
        started = time.monotonic()
        child = subprocess.Popen(command.split(" "), env=fresh_env(home), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            painted = None
            while time.monotonic() - started < TIMEOUT_SECONDS:
                if any(colours_in(window) > 2 for window in windows_of(child.pid)):
                    painted = time.monotonic() - started
                    break
                time.sleep(0.005)
            if painted is None:
                raise RuntimeError(f"{command} showed nothing within {TIMEOUT_SECONDS} s")
            time.sleep(SETTLE_SECONDS)
            memory = pss_kib(descendants(child.pid))
        finally:
            os.killpg(child.pid, signal.SIGTERM)
            child.wait()
        return painted, memory


def main():
    runs, program, baselines = int(sys.argv[1]), sys.argv[3], sys.argv[4:]
    commands = [program, *baselines]
    results = {command: [] for command in commands}
    # Now and then a start shows nothing at all, the bare windows' as well as the program's (the
    # web process never paints); such a start is counted, reported and tried again.
    blank = {command: 0 for command in commands}
    for _ in range(runs):
        for command in commands:
            while True:
                try:
                    results[command].append(run_once(command))
                    break
                except RuntimeError:
                    blank[command] += 1
                    if blank[command] > runs:
                        raise
    paint = {c: statistics.median(r[0] for r in rows) for c, rows in results.items()}
    memory = {c: statistics.median(r[1] for r in rows) for c, rows in results.items()}
    names = [os.path.basename(c.split(" ")[0]) + "".join(" " + os.path.basename(a) for a in c.split(" ")[1:])
             for c in commands]
    print(f"Medians of {runs} runs each, in turn.\n")
    print("| Measure | " + " | ".join(names) + " | " +
          " | ".join(f"Ratio to {name}" for name in names[1:]) + " |")
    print("|---" * (2 * len(commands)) + "|")
    for label, values, unit in (("Start to first paint", paint, 1000),
                                ("PSS of the process tree after load", memory, 1 / 1024)):
        cells = [f"{values[c] * unit:.0f} ms" if unit == 1000 else f"{values[c] * unit:.1f} MiB"
                 for c in commands]
        ratios = [f"{values[program] / values[c]:.2f}" for c in baselines]
        print(f"| {label} | " + " | ".join(cells) + " | " + " | ".join(ratios) + " |")
    for name, command in zip(names, commands):
        rows = results[command]
        print(f"\n{name}: paint ms {[round(r[0] * 1000) for r in rows]}, "
              f"PSS MiB {[round(r[1] / 1024, 1) for r in rows]}, "
              f"starts that showed nothing within {TIMEOUT_SECONDS:.0f} s: {blank[command]}")


if __name__ == "__main__":
    main()
