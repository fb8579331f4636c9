#pragma once
// Where the picture lands in the window: 4:3 as on a CRT (or square pixels in whole multiples),
// letterboxed in black, and how window points map to mouse driver coordinates and back.

namespace velt {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Layout {
  Rect dest;        // the picture's place in the window; empty when nothing fits
  int scale_x = 1;  // whole-number upscale, sharp, before the smooth pass to `dest`
  int scale_y = 1;
};

// `source_w` x `source_h` is the rendered screen: 320 x 200, or 640 x 400 in the text mode.
Layout ComputeLayout(int window_w, int window_h, int source_w, int source_h, bool pixel_perfect);

struct DriverPoint {
  int x = 0, y = 0;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};

inline constexpr int kDriverWidth = 640;  // two positions a pixel across, as the driver counts
inline constexpr int kDriverHeight = 200;

// A window point (on the letterbox bars too) as the driver position under it, at the edge for
// points beside the picture.
DriverPoint WindowToDriver(const Rect& dest, int window_x, int window_y);
// The window point in the middle of a driver position, so that it maps back to the same one
// wherever a driver position is at least a window pixel wide.
DriverPoint DriverToWindow(const Rect& dest, DriverPoint point);

}  // namespace velt
