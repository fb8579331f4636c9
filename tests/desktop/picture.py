#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that a screenshot of the game's window shows the whole picture, filling the window.

    picture.py WINDOW.ppm [--like OTHER.ppm]

WINDOW.ppm is the window's part of a screenshot (binary PPM, as ImageMagick's convert writes
it). The picture must cover exactly the largest 4:3 rectangle of the window, centred, with
black bars beside it; a picture laid out for another size shows as a wrong rectangle. With
--like, the picture must also look the same as the one in OTHER.ppm once both are brought to
one small size: the same whole picture, not a part of it.
"""
import argparse
import sys

GRID_W, GRID_H = 64, 48
TOLERANCE = 2  # pixels: the smooth pass may leave an edge row dark
LIKENESS = 12  # mean difference of a channel, 0..255, between the two small pictures


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("%s: not an 8-bit binary PPM" % path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def lit_box(width, height, pixels):
    """The smallest rectangle holding every pixel that is not pure black."""
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        if not any(row):
            continue
        top = min(top, y)
        bottom = y
        first = next(i for i, v in enumerate(row) if v) // 3
        last = (len(row) - 1 - next(i for i, v in enumerate(reversed(row)) if v)) // 3
        left, right = min(left, first), max(right, last)
    if right < 0:
        return (0, 0, 0, 0)
    return (left, top, right - left + 1, bottom - top + 1)


def fit_43(width, height):
    if width * 3 >= height * 4:
        w, h = height * 4 // 3, height
    else:
        w, h = width, width * 3 // 4
    return ((width - w) // 2, (height - h) // 2, w, h)


def small(width, pixels, box):
    """The picture in `box` averaged down to GRID_W x GRID_H, channel by channel."""
    x0, y0, w, h = box
    out = []
    for gy in range(GRID_H):
        for gx in range(GRID_W):
            xs = range(x0 + gx * w // GRID_W, x0 + (gx + 1) * w // GRID_W)
            ys = range(y0 + gy * h // GRID_H, y0 + (gy + 1) * h // GRID_H)
            sums, count = [0, 0, 0], 0
            for y in ys:
                for x in xs:
                    at = (y * width + x) * 3
                    for c in range(3):
                        sums[c] += pixels[at + c]
                    count += 1
            out.extend(s / max(count, 1) for s in sums)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("window")
    parser.add_argument("--like")
    args = parser.parse_args()
    width, height, pixels = read_ppm(args.window)
    box, wanted = lit_box(width, height, pixels), fit_43(width, height)
    print("window %dx%d, picture %dx%d+%d+%d, expected %dx%d+%d+%d"
          % (width, height, box[2], box[3], box[0], box[1], wanted[2], wanted[3], wanted[0],
             wanted[1]))
    if any(abs(a - b) > TOLERANCE for a, b in zip(box, wanted)):
        print("the picture does not fill the window's 4:3 middle")
        return 1
    if args.like:
        other_w, other_h, other = read_ppm(args.like)
        mine = small(width, pixels, box)
        theirs = small(other_w, other, lit_box(other_w, other_h, other))
        difference = sum(abs(a - b) for a, b in zip(mine, theirs)) / len(mine)
        print("mean difference from %s: %.1f" % (args.like, difference))
        if difference > LIKENESS:
            print("the picture is not the same whole picture")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
