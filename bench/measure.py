#!/usr/bin/env python3
"""Median wall time and median peak memory of repeated runs of one command.

    measure.py RUNS STDIN STDOUT COMMAND [ARG...]   ->  prints "<microseconds> <KiB>"

Each run is started with posix_spawn and timed from just before the spawn to the reaping of the
child, so the figure holds the process's whole start-up and nothing of a shell's own commands. The
peak memory comes from separate runs under /usr/bin/time: a child spawned from this interpreter
would count the interpreter's pages too.
"""
import os
import statistics
import subprocess
import sys
import time


def run_once(argv, stdin_path, stdout_path):
    actions = [
        (os.POSIX_SPAWN_OPEN, 0, stdin_path, os.O_RDONLY, 0),
        (os.POSIX_SPAWN_OPEN, 1, stdout_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
    ]
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    _, status, _ = os.wait4(pid, 0)
    elapsed = time.perf_counter_ns() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"measure: {argv[0]} ended with status {os.waitstatus_to_exitcode(status)}")
    return elapsed // 1000


def peak_kib(argv, stdin_path, stdout_path):
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        done = subprocess.run(["/usr/bin/time", "-f", "%M", *argv], stdin=stdin, stdout=stdout,
                              stderr=subprocess.PIPE, check=True)
    return int(done.stderr.decode().split()[-1])


def main():
    runs, stdin_path, stdout_path, *argv = sys.argv[1:]
    run_once(argv, stdin_path, stdout_path)  # warm the page cache
    times = [run_once(argv, stdin_path, stdout_path) for _ in range(int(runs))]
    peaks = [peak_kib(argv, stdin_path, stdout_path) for _ in range(int(runs))]
    print(int(statistics.median(times)), int(statistics.median(peaks)))


if __name__ == "__main__":
    main()
