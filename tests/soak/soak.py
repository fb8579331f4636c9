#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Whole games with random and hostile input, played by the sanitizer build of velt and by the
release build side by side.

Every run must end with exit code 0 or 2 and an end line in its trace, and both builds must
write the same trace and the same dumps, byte for byte. Scripts with a bad line must be refused
by both with exit code 2 and the same message, naming that line. A failed run leaves its script,
command line and outputs in OUT/failed-SEED/ to be replayed.

    soak.py --sanitized build/asan/velt --release build/release/velt --data assets \
            --out build/soak --runs 40 --seconds 120 --seed 1
"""

import argparse
import concurrent.futures
import filecmp
import os
import random
import re
import shutil
import subprocess
import sys
import time

KEYS = ["up", "down", "left", "right", "space", "enter", "esc", "tab", "backspace", "home",
        "end", "pgup", "pgdn", "ins", "del", "kp+", "kp-", "kp*", "kp5", "kp8", "f1", "f10",
        "f11", "f12"]
# Answers to the prompts, common; the keys that open a prompt or leave the game, rare.
ANSWER_KEYS = ["h", "t", "H", "T", "y", "Y", "s"]
REVIEW_KEYS = ["+", "-", "kp+", "kp-"]  # each step back undoes a move; too many, no game ends
RARE_KEYS = ["n", "N", "q", "Q"]
END_LINE = re.compile(r"^\d{6,} end (\d+)")  # six digits of tick, more past 999,999
ENDING = re.compile(r' text 8 30 "( YOU WON |  I WON  |TIE GAME )"$')  # a game played out


def square_centre(c, r):
    return 10 + 21 * (c - 1) + 10, 4 + 18 * (r - 1) + 9


# Squares tried in turn, so that the player finds legal moves: every square clicked in any order
# with the mouse; with the keyboard a dozen of them, each walked to from the top-left corner (a
# refused move puts the cursor back where each turn starts) and tried with the space bar.
def a_sweep(rng, mouse):
    squares = [(c, r) for c in range(2, 10) for r in range(2, 10)]
    rng.shuffle(squares)
    if mouse:
        return ["click %d %d" % square_centre(c, r) for c, r in squares]
    lines = []
    for c, r in squares[:12]:
        lines += ["key up"] * 7 + ["key left"] * 7
        lines += ["key right"] * (c - 2) + ["key down"] * (r - 2) + ["key space"]
    return lines


def a_wait(rng):
    roll = rng.random()
    if roll < 0.3:
        return "wait 0"  # typed ahead, together with the event before
    if roll < 0.9:
        return f"wait {rng.randint(1, 40)}"  # often in the middle of an animation
    if roll < 0.98:
        return f"wait {rng.randint(0, 40)}.{rng.randint(1, 999999999)}"  # a recording's timing
    return f"wait {rng.randint(100, 2000)}"


def an_event(rng, mouse):
    roll = rng.random()
    if mouse and roll < 0.3:
        x, y = square_centre(rng.randint(2, 9), rng.randint(2, 9))
        return f"click {x} {y}" + (" right" if rng.random() < 0.05 else "")
    roll = rng.random()
    if roll < 0.04:
        return f"click {rng.randint(0, 318)}.5 {rng.randint(0, 199)}"  # the pixel's right half
    if roll < 0.08:
        return f"move {rng.randint(0, 319)} {rng.randint(0, 199)}"
    if roll < 0.45:
        return "key " + rng.choice(["up", "down", "left", "right"])
    if roll < 0.65:
        return "key space"
    if roll < 0.88:
        return "key " + rng.choice(ANSWER_KEYS)
    if roll < 0.896:
        return "key " + rng.choice(REVIEW_KEYS)
    if roll < 0.90:
        return "key " + rng.choice(RARE_KEYS)
    if roll < 0.94:
        return "key " + rng.choice(KEYS)
    if roll < 0.95:
        return f"key code {rng.randint(0, 255)} {rng.randint(0, 255)}"  # any codes at all
    if roll < 0.99:
        return "key " + chr(rng.randint(33, 126))
    return "dump " + rng.choice(["shot", "a.b", "x-1", "Z_z"])


# About `events` lines (a sweep may run over).
def a_script(rng, mouse, events):
    lines = ["# soak"]
    if rng.random() < 0.2:  # a recording's head; the command line's --time goes over it
        lines.append(f"time {rng.randint(0, 23):02}:{rng.randint(0, 59):02}:59.{rng.randint(1, 99)}")
    while len(lines) < events:
        if rng.random() < 0.3:
            lines.append(a_wait(rng))
        if rng.random() < 0.05:
            lines += a_sweep(rng, mouse)
        else:
            lines.append(an_event(rng, mouse))
    if rng.random() < 0.1:
        lines.insert(rng.randint(1, len(lines)), "wait 1000000000")  # beyond any time limit
    if rng.random() < 0.3:
        lines += [a_wait(rng), "close"]
    return lines


# A line that no script may hold, with how the message must begin.
def a_bad_line(rng):
    return rng.choice([
        "key " + "".join(rng.choice([c for c in map(chr, range(32)) if c != "\n"])
                         for _ in range(rng.randint(1, 8))),
        "\0\0\0",
        "key " + "x" * rng.randint(41, 100000),
        "wait 1000000001",
        "wait -1",
        "click 320 0",
        "dump " + "d" * 201,
        "dump ../up",
        "jump \x1b[2J",
        "key \xff\xfe",
    ])


class Run:
    def __init__(self, seed, out):
        self.seed = seed
        rng = random.Random(seed)
        self.mouse = rng.random() < 0.6
        self.dumps = rng.random() < 0.25
        self.bad = rng.random() < 0.1
        # Every input wait of a dump run writes a dump (a PNG too, now and then): fewer lines.
        events = rng.randint(20, 300) if self.dumps else rng.randint(500, 8000)
        self.png = self.dumps and events < 100
        self.lines = a_script(rng, self.mouse, events)
        if not self.mouse:
            self.lines[0] = "# soak without a mouse"
        self.bad_line = None
        if self.bad:
            at = rng.randint(1, len(self.lines))
            self.lines.insert(at, a_bad_line(rng))
            self.bad_line = at + 1
        self.time = f"{rng.randint(0, 23):02}:{rng.randint(0, 59):02}:{rng.randint(0, 59):02}"
        self.max_ticks = rng.choice([64800, 64800, 5000, 200000])
        self.dir = os.path.join(out, f"run-{seed}")
        self.games = 0  # played to their end
        self.closing = False  # reached the closing screen

    def arguments(self, build):
        args = ["--headless", "--script", os.path.join(self.dir, "script.txt"),
                "--time", self.time, "--max-ticks", str(self.max_ticks),
                "--trace", os.path.join(self.dir, f"{build}.trace")]
        if not self.mouse:
            args.append("--no-mouse")
        if self.dumps:
            args += ["--dump-dir", os.path.join(self.dir, f"{build}-dumps"), "--dump-every-wait"]
        if self.png:
            args.append("--png")
        return args


def play(program, run, build, data):
    result = subprocess.run([program, "--data", data] + run.arguments(build),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    return result.returncode, result.stderr.decode("utf-8", "replace")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def same_dumps(a, b):
    names = sorted(os.listdir(a)) if os.path.isdir(a) else []
    if names != (sorted(os.listdir(b)) if os.path.isdir(b) else []):
        return "the dumps are not the same files"
    _, mismatch, errors = filecmp.cmpfiles(a, b, names, shallow=False)
    if mismatch or errors:
        return f"dumps differ: {(mismatch + errors)[:3]}"
    return None


def problems_of(run, args):
    """What is wrong with a run, or an empty list."""
    os.makedirs(run.dir, exist_ok=True)
    with open(os.path.join(run.dir, "script.txt"), "w", encoding="latin-1") as f:
        f.write("\n".join(run.lines) + "\n")
    sanitized = play(args.sanitized, run, "sanitized", args.data)
    release = play(args.release, run, "release", args.data)
    problems = []
    if run.bad:
        for build, (code, err) in (("sanitized", sanitized), ("release", release)):
            if code != 2 or f"script line {run.bad_line}: " not in err:
                problems.append(f"{build}: the bad line {run.bad_line} was not refused: "
                                f"exit {code}: {err[-500:]}")
            if any(ord(c) < 32 and c != "\n" for c in err):
                problems.append(f"{build}: raw control bytes in the message")
        if sanitized[1] != release[1]:
            problems.append("the two builds refuse the script differently")
        return problems
    for build, (code, err) in (("sanitized", sanitized), ("release", release)):
        if code not in (0, 2):
            problems.append(f"{build}: exit code {code}: {err[-3000:]}")
    if sanitized[0] != release[0]:
        problems.append(f"exit codes differ: {sanitized[0]} and {release[0]}")
    traces = [os.path.join(run.dir, f"{b}.trace") for b in ("sanitized", "release")]
    if not all(os.path.exists(t) for t in traces):
        return problems + ["a trace is missing"]
    lines = read(traces[0]).decode("latin-1").splitlines()
    end = END_LINE.match(lines[-1]) if lines else None
    if not end or int(end.group(1)) != sanitized[0]:
        problems.append(f"no end line for exit {sanitized[0]}: {lines[-1:]}")
    if read(traces[0]) != read(traces[1]):
        problems.append("the traces differ")
    run.games = sum(1 for line in lines if ENDING.search(line))
    run.closing = any(line.endswith(" mode text") for line in lines)
    if run.dumps:
        different = same_dumps(*(os.path.join(run.dir, f"{b}-dumps") for b in ("sanitized",
                                                                              "release")))
        if different:
            problems.append(different)
    return problems


def describe(run):
    return (f"seed {run.seed}: {'mouse' if run.mouse else 'keyboard'}, {len(run.lines)} lines"
            f"{', dumps' if run.dumps else ''}{', png' if run.png else ''}"
            f"{', bad line ' + str(run.bad_line) if run.bad else ''}, from {run.time}")


def soak_one(seed, args):
    run = Run(seed, args.out)
    try:
        problems = problems_of(run, args)
    except subprocess.TimeoutExpired:
        problems = ["the run did not end within 600 s"]
    if problems:
        kept = os.path.join(args.out, f"failed-{seed}")
        shutil.rmtree(kept, ignore_errors=True)
        shutil.move(run.dir, kept)
        with open(os.path.join(kept, "command.txt"), "w") as f:
            f.write(" ".join([args.sanitized, "--data", args.data] +
                             run.arguments("sanitized")) + "\n")
    else:
        shutil.rmtree(run.dir, ignore_errors=True)
    return run, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--sanitized", required=True, help="velt built with the sanitizers")
    parser.add_argument("--release", required=True, help="velt of the release build")
    parser.add_argument("--data", required=True, help="the folder of VELT.COL and VELT.SCR")
    parser.add_argument("--out", required=True, help="a folder for the runs")
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--seconds", type=float, default=120,
                        help="start no new run after this long")
    parser.add_argument("--seed", type=int, default=1, help="the first run's seed")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    for program in (args.sanitized, args.release):
        if not os.access(program, os.X_OK):
            print(f"{program} is not built (make soak builds it); skipped")
            return 77
    os.makedirs(args.out, exist_ok=True)
    start = time.monotonic()
    failures = played = games = closing = 0
    codes = {}
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        pending = set()
        seeds = iter(range(args.seed, args.seed + args.runs))
        while True:
            while len(pending) < args.jobs and time.monotonic() - start < args.seconds:
                seed = next(seeds, None)
                if seed is None:
                    break
                pending.add(pool.submit(soak_one, seed, args))
            if not pending:
                break
            done, pending = concurrent.futures.wait(
                pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                run, problems = future.result()
                played += 1
                kind = "refused" if run.bad else "dumps" if run.dumps else "plain"
                codes[kind] = codes.get(kind, 0) + 1
                games += run.games
                closing += run.closing
                if problems:
                    failures += 1
                    print(f"FAILED {describe(run)}")
                    for p in problems:
                        print("  " + p)
    print(f"{played} runs in {time.monotonic() - start:.0f} s ({codes}): {games} games played "
          f"out, {closing} runs to the closing screen; {failures} failed")
    return 1 if failures or played == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
