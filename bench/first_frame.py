#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The window's first frame as X shows it: from the spawn of velt to its window being mapped,
and to the first picture in it, each the median of several starts on a fresh Xvfb.

    bench/first_frame.py build/release/velt [--runs 10]

It watches the X server itself (through Xlib, by ctypes): the map is the MapNotify of the new
window, the frame the first time a strip across the window's middle is not all black.
"""

import argparse
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

X = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
X.XPending.argtypes = [ctypes.c_void_p]
X.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
X.XGetImage.restype = ctypes.c_void_p
X.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
X.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XDestroyImage = None  # a macro in Xlib; the images are small and the program short
X.XFree.argtypes = [ctypes.c_void_p]

SUBSTRUCTURE_NOTIFY = 1 << 19
MAP_NOTIFY = 19
Z_PIXMAP = 2


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("map", MapEvent), ("pad", ctypes.c_long * 24)]


def size_of(display, window):
    root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
    w, h, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    X.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                   ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
    return w.value, h.value


def shows_picture(display, window, w, h):
    image = X.XGetImage(display, window, 0, h // 2, w, 1, 0xFFFFFFFF, Z_PIXMAP)
    if not image:
        return False
    data = ctypes.cast(image, ctypes.POINTER(ctypes.c_void_p))[2]  # width, height, xoffset,
    # format are four ints: the data pointer follows them
    row = ctypes.string_at(data, w * 4)
    return any(row)


def one_start(program, display_name, data):
    display = X.XOpenDisplay(display_name.encode())
    root = X.XDefaultRootWindow(display)
    X.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY)
    X.XSync(display, 0)
    env = dict(os.environ, DISPLAY=display_name, SDL_AUDIODRIVER="dummy")
    spawned = time.perf_counter()
    process = subprocess.Popen([program, "--data", data], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    mapped = frame = None
    window = 0
    event = Event()
    deadline = spawned + 10
    while frame is None and time.perf_counter() < deadline:
        while X.XPending(display):
            X.XNextEvent(display, ctypes.byref(event))
            if event.type == MAP_NOTIFY and mapped is None:
                mapped = time.perf_counter()
                window = event.map.window
        if window:
            w, h = size_of(display, window)
            if w > 1 and h > 1 and shows_picture(display, window, w, h):
                frame = time.perf_counter()
        else:
            time.sleep(0.0002)
    process.terminate()
    process.wait()
    if mapped is None or frame is None:
        raise RuntimeError("no window or no picture within 10 s")
    return (mapped - spawned) * 1000, (frame - spawned) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    args = parser.parse_args()
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        number += os.read(read, 16)
    display_name = ":" + number.decode().strip()
    try:
        starts = [one_start(args.program, display_name, args.data) for _ in range(args.runs)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    maps = [m for m, _ in starts]
    frames = [f for _, f in starts]
    after = [f - m for m, f in starts]
    print(f"spawn to map: {statistics.median(maps):.1f} ms, spawn to first frame: "
          f"{statistics.median(frames):.1f} ms, map to first frame: {statistics.median(after):.1f} "
          f"ms (median of {args.runs})")


if __name__ == "__main__":
    sys.exit(main())
