// SPDX-License-Identifier: MIT
#pragma once
// Where the picture lands in the window: 4:3 as on a CRT (or square pixels in whole multiples),
// letterboxed in black, and how window points map to mouse driver coordinates and back.

#include "platform/devices/mouse.h"

namespace velt {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Layout {
  Rect dest;        // the picture's place in the window; empty when nothing fits
  int scale_x = 1;  // whole-number upscale, sharp, before the smooth pass to `dest`
  int scale_y = 1;
  // Nearest neighbours all the way across (or down): where they give every line of the picture
  // the same width, a smooth pass could only blur some lines and not others.
  bool nearest_x = false;
  bool nearest_y = false;
};

// `source_w` x `source_h` is the rendered screen: 320 x 200, or 640 x 400 in the text mode.
// `stroke` is how many source pixels the picture's thinnest lines are wide: 1 in the graphics
// mode; 2 in the text mode, whose letters are drawn with strokes two pixels wide.
Layout ComputeLayout(int window_w, int window_h, int source_w, int source_h, bool pixel_perfect,
                     int stroke = 1);
// The same for a picture that RenderScreen made, with the stroke of its mode: the text mode's
// 640 x 400 letters are two pixels thick, the graphics mode's lines one.
Layout LayoutPicture(int window_w, int window_h, int picture_w, int picture_h, bool pixel_perfect);

// A window's size, and the size it opens at on a desktop whose usable area is `usable_w` x
// `usable_h`: the largest whole multiple of 320 x 240 that leaves some of the area free, and at
// least 960 x 720 where that fits; on a small desktop the largest 4:3 that leaves room.
struct WindowSize {
  int w = 0, h = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
// The 320 x 200 picture at 4:3: the smallest window, and the unit of the size one opens at.
inline constexpr WindowSize kWindowUnit{320, 240};
WindowSize StartWindowSize(int usable_w, int usable_h);

// A rectangle in drawable pixels as window points (mouse events and warps count points; a
// high-density display has more pixels than points).
Rect PixelsToPoints(const Rect& pixels, WindowSize drawable, WindowSize window);

struct DriverPoint {
  int x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

// A window point (on the letterbox bars too) as the driver position under it, at the edge for
// points beside the picture.
DriverPoint WindowToDriver(const Rect& dest, int window_x, int window_y);
// The window point in the middle of a driver position, so that it maps back to the same one
// wherever a driver position is at least a window pixel wide.
DriverPoint DriverToWindow(const Rect& dest, DriverPoint point);

}  // namespace velt
