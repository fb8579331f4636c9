// SPDX-License-Identifier: MIT
#include "platform/output/layout.h"

#include <algorithm>
#include <cstdint>

#include "platform/output/render.h"

namespace velt {
namespace {

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

Rect Centred(int window_w, int window_h, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

// The largest w x h of the given proportions that fits the window.
Rect Fit(int window_w, int window_h, int ratio_w, int ratio_h) {
  const auto ww = static_cast<std::int64_t>(window_w);
  const auto wh = static_cast<std::int64_t>(window_h);
  if (ww * ratio_h >= wh * ratio_w) {
    return Centred(window_w, window_h, static_cast<int>(wh * ratio_w / ratio_h), window_h);
  }
  return Centred(window_w, window_h, window_w, static_cast<int>(ww * ratio_h / ratio_w));
}

// Pixel centres on both sides, so that the mapping and its inverse meet.
int ToDriver(int offset, int extent, int range) {
  const std::int64_t scaled = (2 * static_cast<std::int64_t>(offset) + 1) * range;
  const std::int64_t value = scaled < 0 ? 0 : scaled / (2 * static_cast<std::int64_t>(extent));
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, range - 1));
}

int FromDriver(int value, int extent, int range) {
  return static_cast<int>((2 * static_cast<std::int64_t>(value) + 1) * extent / (2 * range));
}

}  // namespace

Layout ComputeLayout(int window_w, int window_h, int source_w, int source_h, bool pixel_perfect,
                     int stroke) {
  if (window_w <= 0 || window_h <= 0 || source_w <= 0 || source_h <= 0) return {};
  if (pixel_perfect) {
    const int k = std::min(window_w / source_w, window_h / source_h);
    if (k >= 1) return {Centred(window_w, window_h, source_w * k, source_h * k), k, k};
    return {Fit(window_w, window_h, source_w, source_h), 1, 1};
  }
  const Rect dest = Fit(window_w, window_h, 4, 3);
  if (dest.w == 0) return {};
  // Sharp up to the next whole multiple, then smooth down the rest of the way: every source row
  // then covers the same number of window rows, give or take a blended edge. Where a line of
  // `stroke` source pixels comes out a whole number of window pixels wide, nearest neighbours
  // make every line that wide (at 960 pixels across the text mode's letters are drawn 2, 1, 2, 1
  // pixels a column, three to a stroke), where the smooth pass would blend half of them.
  const auto whole = [stroke](int extent, int source) {
    return static_cast<std::int64_t>(extent) * stroke % source == 0;
  };
  return {dest, std::max(1, CeilDiv(dest.w, source_w)), std::max(1, CeilDiv(dest.h, source_h)),
          whole(dest.w, source_w), whole(dest.h, source_h)};
}

Layout LayoutPicture(int window_w, int window_h, int picture_w, int picture_h, bool pixel_perfect) {
  const int stroke = picture_w == kTextPictureWidth ? 2 : 1;
  return ComputeLayout(window_w, window_h, picture_w, picture_h, pixel_perfect, stroke);
}

WindowSize StartWindowSize(int usable_w, int usable_h) {
  constexpr int kUnitW = kWindowUnit.w, kUnitH = kWindowUnit.h;
  // Some of the desktop stays free around the window: its frame, and room to reach what is
  // behind it.
  const auto room = [](int extent) { return static_cast<std::int64_t>(extent) * 85 / 100; };
  const std::int64_t k = std::min(room(usable_w) / kUnitW, room(usable_h) / kUnitH);
  if (k >= 3) return {static_cast<int>(k * kUnitW), static_cast<int>(k * kUnitH)};
  if (usable_w >= 3 * kUnitW && usable_h >= 3 * kUnitH) return {3 * kUnitW, 3 * kUnitH};
  WindowSize size{3 * kUnitW, 3 * kUnitH};
  while ((size.w > room(usable_w) || size.h > room(usable_h)) && size.w > kUnitW) {
    size.w -= 4 * 8;
    size.h -= 3 * 8;
  }
  return size;
}

Rect PixelsToPoints(const Rect& pixels, WindowSize drawable, WindowSize window) {
  if (drawable.w <= 0 || drawable.h <= 0 || drawable == window) return pixels;
  const auto scale = [](int value, int to, int from) {
    return static_cast<int>(static_cast<std::int64_t>(value) * to / from);
  };
  const int left = scale(pixels.x, window.w, drawable.w);
  const int top = scale(pixels.y, window.h, drawable.h);
  return {left, top, scale(pixels.x + pixels.w, window.w, drawable.w) - left,
          scale(pixels.y + pixels.h, window.h, drawable.h) - top};
}

DriverPoint WindowToDriver(const Rect& dest, int window_x, int window_y) {
  if (dest.w <= 0 || dest.h <= 0) return {};
  return {ToDriver(window_x - dest.x, dest.w, kDriverWidth),
          ToDriver(window_y - dest.y, dest.h, kDriverHeight)};
}

DriverPoint DriverToWindow(const Rect& dest, DriverPoint point) {
  if (dest.w <= 0 || dest.h <= 0) return {dest.x, dest.y};
  const int x = std::clamp(point.x, 0, kDriverWidth - 1);
  const int y = std::clamp(point.y, 0, kDriverHeight - 1);
  return {dest.x + FromDriver(x, dest.w, kDriverWidth),
          dest.y + FromDriver(y, dest.h, kDriverHeight)};
}

}  // namespace velt
