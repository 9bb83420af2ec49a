#!/usr/bin/env python3
"""Start-to-exit time of VORLIX on a pseudo-terminal.

VORLIX asks the terminal where its cursor stands (and for its device
attributes) when it starts. This times whole runs of `vorlix DIR`, each on a
fresh pseudo-terminal that is its controlling terminal and standard output,
played by this script in three ways:

  answers    answers both questions at once, like a local terminal emulator
  long       answers at once, with a long list of attributes (39 bytes)
  attributes answers only the device attributes, not the position
  late       answers both, 400 ms after the questions (after the bound)
  silent     answers nothing (the wait runs to its bound, 250 ms locally)
  vt100      TERM=vt100, answering ESC [ c but not ESC Z (as tmux does)

and, for comparison, /bin/true and fortune (when installed) on the same kind
of terminal. Prints the median and the spread of the wall times in
milliseconds.

Usage: bench/startup_pty.py BUILD_DIR [RUNS]   (default 21 runs each)
"""
import os
import pty
import select
import shutil
import statistics
import sys
import time

POSITION_QUESTION = b"\x1b[6n"
ATTRIBUTES_QUESTIONS = (b"\x1b[c", b"\x1bZ")
SHORT_ATTRIBUTES = b"\x1b[?1;2c"
LONG_ATTRIBUTES = b"\x1b[?61;4;6;7;14;21;22;23;24;28;32;42c"


def run_once(argv, answer_position, answer_attributes, env, delay=0.0,
             attributes_answer=SHORT_ATTRIBUTES, questions=ATTRIBUTES_QUESTIONS):
    start = time.perf_counter()
    due = []  # (time, bytes) of answers not yet sent
    pid, master = pty.fork()
    if pid == 0:
        os.execve(argv[0], argv, env)
    seen = b""
    answered_position = answered_attributes = False
    while True:
        now = time.perf_counter()
        for item in [d for d in due if d[0] <= now]:
            os.write(master, item[1])
            due.remove(item)
        timeout = min([d[0] - now for d in due], default=5)
        try:
            ready, _, _ = select.select([master], [], [], max(timeout, 0))
        except InterruptedError:
            continue
        if not ready:
            if due:
                continue
            break
        try:
            data = os.read(master, 4096)
        except OSError:
            break
        if not data:
            break
        seen += data
        if answer_position and not answered_position and POSITION_QUESTION in seen:
            due.append((time.perf_counter() + delay, b"\x1b[5;1R"))
            answered_position = True
        if answer_attributes and not answered_attributes and any(q in seen for q in questions):
            due.append((time.perf_counter() + delay, attributes_answer))
            answered_attributes = True
    os.waitpid(pid, 0)
    elapsed = time.perf_counter() - start
    os.close(master)
    return elapsed * 1000


def measure(name, argv, answer_position, answer_attributes, runs, env, **how):
    times = [run_once(argv, answer_position, answer_attributes, env, **how) for _ in range(runs)]
    quartiles = statistics.quantiles(times, n=4)
    print(f"{name:<36} median {statistics.median(times):8.1f} ms   "
          f"quartiles {quartiles[0]:7.1f} .. {quartiles[2]:7.1f} ms")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 1
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 21
    vorlix = os.path.join(build, "vorlix", "vorlix")
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    if not os.access(vorlix, os.X_OK):
        print(f"no {vorlix}: build first")
        return 1
    env = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "LANG": "C.UTF-8"}
    print(f"{runs} runs each, wall time from start to exit, on a pseudo-terminal (TERM=xterm)")
    measure("vorlix, terminal answers at once", [vorlix, data], True, True, runs, env)
    measure("vorlix, long attributes answer", [vorlix, data], True, True, runs, env,
            attributes_answer=LONG_ATTRIBUTES)
    measure("vorlix, terminal answers attributes", [vorlix, data], False, True, runs, env)
    measure("vorlix, answers late (400 ms)", [vorlix, data], True, True, runs, env, delay=0.4)
    measure("vorlix, terminal answers nothing", [vorlix, data], False, False, runs, env)
    measure("vorlix, TERM=vt100, no ESC Z answer", [vorlix, data], True, True, runs,
            dict(env, TERM="vt100"), questions=(b"\x1b[c",))
    measure("/bin/true", ["/bin/true"], False, False, runs, env)
    fortune = shutil.which("fortune") or shutil.which("/usr/games/fortune")
    if fortune:
        measure("fortune", [fortune], False, False, runs, env)
    else:
        print("fortune                            not installed (Debian package fortune-mod)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
