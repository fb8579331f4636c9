// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/devices/screen.h"

namespace velt {
namespace {

// Copies blocks out of and into the screen's frame and fills rectangles and outlines, clipped to
// the screen. Clip turns each axis into a Span, and an empty Span on either axis ends the work
// before a pixel is touched. The drawing methods write to frame_ and then call Changed(); the
// reading ones leave the frame as it is.
struct Span {
  int first, last;  // both included; empty when first > last
  bool empty() const { return first > last; }
};

// Corners in either order, clipped to 0..limit - 1.
Span Clip(int a, int b, int limit) {
  if (a > b) std::swap(a, b);
  // With limit 10, -5 and 3 give 0..3, while -5 and -2 give 0..-2, which is empty.
  return {std::max(a, 0), std::min(b, limit - 1)};
}

// Keeps the low byte: 256 becomes 0 and -1 becomes 255.
std::uint8_t Index(int colour) {
  return static_cast<std::uint8_t>(colour & 0xFF);
}

}  // namespace

int Screen::ReadPixel(int x, int y) const {
  // Outside the screen the answer is -1, which no 8-bit pixel can equal.
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return -1;
  return frame_.at(x, y);
}

Image Screen::CaptureBlock(int x1, int y1, int x2, int y2) const {
  const Span xs = Clip(x1, x2, kScreenWidth);
  const Span ys = Clip(y1, y2, kScreenHeight);
  if (xs.empty() || ys.empty()) return Image();
  const int w = xs.last - xs.first + 1;
  const int h = ys.last - ys.first + 1;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h));
  for (int row = 0; row < h; ++row) {
    const auto* from =
        &frame_.pixels[static_cast<std::size_t>((ys.first + row) * kScreenWidth + xs.first)];
    std::memcpy(&pixels[static_cast<std::size_t>(row * w)], from, static_cast<std::size_t>(w));
  }
  return Image(w, h, std::move(pixels));
}

void Screen::DrawBlock(int x, int y, const Image& image) {
  const Span xs = Clip(x, x + image.width() - 1, kScreenWidth);
  const Span ys = Clip(y, y + image.height() - 1, kScreenHeight);
  // The image needs its own test: with width 0, Clip swaps x and x - 1 into a span of two columns,
  // which is not empty.
  if (image.empty() || xs.empty() || ys.empty()) return;
  const auto width = static_cast<std::size_t>(xs.last - xs.first + 1);
  for (int sy = ys.first; sy <= ys.last; ++sy) {
    // Skips what was clipped off: an image drawn at x = -3 starts from its column 0 - (-3) = 3,
    // and rows likewise.
    const auto* from =
        &image.pixels()[static_cast<std::size_t>((sy - y) * image.width() + (xs.first - x))];
    std::memcpy(&frame_.pixels[static_cast<std::size_t>(sy * kScreenWidth + xs.first)], from,
                width);
  }
  Changed();
}

void Screen::FillRect(int x1, int y1, int x2, int y2, int colour) {
  const Span xs = Clip(x1, x2, kScreenWidth);
  const Span ys = Clip(y1, y2, kScreenHeight);
  if (xs.empty() || ys.empty()) return;
  for (int y = ys.first; y <= ys.last; ++y) {
    auto* row = &frame_.pixels[static_cast<std::size_t>(y * kScreenWidth)];
    std::fill(row + xs.first, row + xs.last + 1, Index(colour));
  }
  Changed();
}

void Screen::DrawFrame(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Each edge is a one-pixel rectangle, so clipping comes for free and the inside stays.
  FillRect(x1, y1, x2, y1, colour);
  FillRect(x1, y2, x2, y2, colour);
  FillRect(x1, y1, x1, y2, colour);
  FillRect(x2, y1, x2, y2, colour);
  Changed();
}

}  // namespace velt
