// SPDX-License-Identifier: MIT
#pragma once
// The sheet the picture is painted on: the screen's 320 x 200 colour indices, with the few
// strokes the painter needs. Nothing here knows what the picture shows.

#include <cstdint>
#include <vector>

#include "platform/devices/screen.h"

namespace velt::paint {

class Canvas {
 public:
  Canvas() : pixels_(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0) {}

  void Set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) pixels_[Index(x, y)] = colour;
  }
  std::uint8_t Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Fill(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void Frame(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // Copies the rectangle to another place, as the game's capture and draw do.
  void Copy(int x1, int y1, int x2, int y2, int to_x, int to_y);

  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); }
  std::vector<std::uint8_t> pixels_;
};

// A 4 x 4 ordered-dither threshold in [0, 1), so that fractional shades blend without noise.
double Dither(int x, int y);
// A repeatable pseudo-random value in [0, 1) for texture.
double Grain(int x, int y, int seed);

// Where the board lies: the same tables the game fills at start-up.
constexpr int ColumnX(int i) {
  return 10 + 21 * (i - 1);
}
constexpr int RowY(int j) {
  return 4 + 18 * (j - 1);
}
inline constexpr int kSquareWidth = 21;
inline constexpr int kSquareHeight = 18;

}  // namespace velt::paint
