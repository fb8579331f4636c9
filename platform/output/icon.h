// SPDX-License-Identifier: MIT
#pragma once
// Our icon: one of the player's discs on a square of felt, in colours of the game's own
// picture. The same few shapes make the window's icon, the menu's pictures at every size and
// the scalable one, so they all show one thing.

#include <cstdint>
#include <string>
#include <vector>

namespace velt {

struct IconShape {
  enum class Kind { RoundedSquare, Circle } kind;
  double x, y;                    // the centre, in parts of the icon's side
  double half;                    // half the side of a square, or the radius of a circle
  double round;                   // the corners' radius (squares only)
  std::uint8_t index;             // the colour's index in the game's colour table
  std::uint8_t red, green, blue;  // and its value there, 0..63
};

// Back to front.
const std::vector<IconShape>& IconShapes();

// `size` x `size` pixels, 0xAARRGGBB, rows from the top; edges are smoothed, outside the felt
// is transparent.
std::vector<std::uint32_t> IconPixels(int size);

// The shapes for a system that cuts its own outline out of the icon (a circle, a rounded square):
// the groove's colour fills the whole square, and the felt and the disc shrink into the middle
// circle of four fifths of the side, which every such outline leaves whole.
const std::vector<IconShape>& MaskableIconShapes();
inline constexpr double kMaskableSafeRadius = 0.4;  // in parts of the side, from the middle

// `size` x `size` pixels of `shapes`, as IconPixels paints its own.
std::vector<std::uint32_t> PaintIconShapes(const std::vector<IconShape>& shapes, int size);

// The same shapes as an SVG picture.
std::string IconSvg();

}  // namespace velt
