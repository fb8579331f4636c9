// SPDX-License-Identifier: MIT
#pragma once
// Turning the screen into RGBA for people: the hosts' presentation and the PNG dumps. The index
// buffer is only read here, never changed.

#include <cstdint>
#include <vector>

#include "platform/devices/screen.h"

namespace velt {

// The text mode's picture: 80 x 25 cells of 8 x 16 pixels, each glyph row shown twice as on a
// 400-line display.
inline constexpr int kTextCellWidth = 8;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextPictureWidth = kTextColumns * kTextCellWidth;
inline constexpr int kTextPictureHeight = kTextRows * kTextCellHeight;

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAABBGGRR in memory order R, G, B, A
};

// Graphics mode: 320 x 200 through the colour table (6-bit levels scaled to 8). Text mode:
// 640 x 400, 80 x 25 cells of 8 x 16 (our 8 x 8 glyphs doubled in height) in the 16 text colours.
void RenderScreen(const Screen& screen, RgbaImage& out);

// Our arrow pointer drawn over an image, its tip at (x, y) of that image; `scale` makes it
// bigger for a large window. Clipped at the image edges.
void DrawPointer(RgbaImage& image, int x, int y, int scale = 1);

// The mouse driver's pointer over a picture that RenderScreen made of `screen`, at driver
// position (x, y): our arrow in the graphics mode; in the text mode the cell under the pointer
// in inverted colours, as mouse drivers showed it there.
void DrawMousePointer(RgbaImage& picture, const Screen& screen, int x, int y);

// The 16 colours of the text mode as RGBA.
std::uint32_t TextModeColour(int index);

}  // namespace velt
