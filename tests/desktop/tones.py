#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Finds the tones in raw sound (signed 16-bit little-endian, mono, 48 kHz) as SDL's disk audio
driver writes it, and checks that the expected ones are there.

    tones.py out.raw [--expect HZ:COUNT ...] [--steady HZ:MS ...]

A tone is a stretch of sound between runs of at least a millisecond of exact silence; its pitch
comes from the spacing of its sign changes (tones of a few milliseconds hold too few periods for
anything cleverer). --steady asks for a tone of that pitch, at least MS milliseconds long, in
which every half period has the same length: abutting tones heard as one, not as a buzz.
"""
import argparse
import statistics
import struct
import sys

RATE = 48000
SILENCE = RATE // 1000
WOBBLE = 200  # sign changes are counted only past this level, so the fade does not add any


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    count = len(data) // 2
    return struct.unpack("<%dh" % count, data[: count * 2])


def find_tones(samples):
    tones = []
    i, n = 0, len(samples)
    while i < n:
        if samples[i] == 0:
            i += 1
            continue
        start, zeros = i, 0
        while i < n and zeros < SILENCE:
            zeros = zeros + 1 if samples[i] == 0 else 0
            i += 1
        tones.append((start, i - zeros))
    return tones


def half_periods(samples, start, end):
    """Spacings of the sign changes, the first from the tone's start."""
    edges, sign = [start], 1 if samples[start] > 0 else -1
    for k in range(start, end):
        if sign > 0 and samples[k] < -WOBBLE or sign < 0 and samples[k] > WOBBLE:
            sign = -sign
            edges.append(k)
    return [b - a for a, b in zip(edges, edges[1:])]


def pitch(gaps):
    return RATE / (2 * statistics.median(gaps)) if gaps else 0.0


def steady(found, hz, ms):
    """Whether a tone near `hz`, `ms` long or longer, keeps one half period throughout."""
    half = RATE / (2 * hz)
    for f, length, gaps in found:
        gaps = gaps[1:]  # the first begins with the fade in, not at an edge
        if abs(f - hz) <= hz * 0.08 and length >= ms and gaps:
            worst = max(abs(g - half) for g in gaps)
            print("%g Hz for %.1f ms: half periods %d to %d samples (%.1f expected)"
                  % (hz, length, min(gaps), max(gaps), half))
            if worst <= 3:
                return True
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("raw")
    parser.add_argument("--expect", action="append", default=[], metavar="HZ:COUNT")
    parser.add_argument("--steady", action="append", default=[], metavar="HZ:MS")
    args = parser.parse_args()
    samples = read_samples(args.raw)
    found = []
    for start, end in find_tones(samples):
        gaps = half_periods(samples, start, end)
        hz, length = pitch(gaps), (end - start) * 1000 / RATE
        found.append((hz, length, gaps))
        print("%8.3f s %6.1f ms %7.1f Hz" % (start / RATE, length, hz))
    failed = False
    for wanted in args.expect:
        hz, count = (float(x) for x in wanted.split(":"))
        heard = sum(1 for f, _, _ in found if abs(f - hz) <= hz * 0.08)
        if heard < count:
            print("expected at least %d tones of %g Hz, heard %d" % (count, hz, heard))
            failed = True
    for wanted in args.steady:
        hz, ms = (float(x) for x in wanted.split(":"))
        if not steady(found, hz, ms):
            print("no steady tone of %g Hz for %g ms or longer" % (hz, ms))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
