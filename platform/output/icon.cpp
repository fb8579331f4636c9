// SPDX-License-Identifier: MIT
#include "platform/output/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velt {

namespace {

using Kind = IconShape::Kind;

// Works on distances from the centre, so one test serves all four quarters of the shape. Points
// exactly on the edge count as inside.
bool Covers(const IconShape& s, double x, double y) {
  const double dx = std::abs(x - s.x), dy = std::abs(y - s.y);
  if (s.kind == Kind::Circle) return dx * dx + dy * dy <= s.half * s.half;
  if (dx > s.half || dy > s.half) return false;
  // How far the point lies past the straight part of each side; only where both are above zero
  // does the corner's arc decide. With half 0.47 and round 0.14 the straight part ends at 0.33, so
  // a point 0.45 out both ways gives 0.12 and 0.12, and 0.0288 > 0.0196 leaves it out. A round of
  // 0 keeps the corners square.
  const double cx = std::max(0.0, dx - (s.half - s.round));
  const double cy = std::max(0.0, dy - (s.half - s.round));
  return cx * cx + cy * cy <= s.round * s.round;
}

// Adding 31 before the division rounds to the nearest level: 11 gives 2836 / 63 = 45, and 63 gives
// 255.
int Eight(std::uint8_t six) {
  return (six * 255 + 31) / 63;
}

}  // namespace

const std::vector<IconShape>& IconShapes() {
  static const std::vector<IconShape> shapes{
      {Kind::RoundedSquare, 0.5, 0.5, 0.47, 0.14, 1, 1, 11, 6},     // the groove round the square
      {Kind::RoundedSquare, 0.5, 0.5, 0.43, 0.11, 109, 5, 30, 15},  // felt
      {Kind::Circle, 0.53, 0.57, 0.34, 0, 103, 1, 14, 7},           // the disc's shadow
      {Kind::Circle, 0.5, 0.53, 0.34, 0, 69, 46, 34, 1},            // its side
      {Kind::Circle, 0.5, 0.48, 0.31, 0, 75, 63, 57, 17},           // its face
      {Kind::Circle, 0.41, 0.39, 0.085, 0, 79, 63, 63, 46},         // and the light on it
  };
  return shapes;
}

const std::vector<IconShape>& MaskableIconShapes() {
  static const std::vector<IconShape> shapes = [] {
    constexpr double kScale = 0.8;
    const IconShape& groove = IconShapes().front();
    // This backdrop must come first, as later shapes paint over it. The shrunken groove has the
    // same colour and merges into it.
    std::vector<IconShape> out{{Kind::RoundedSquare, 0.5, 0.5, 0.5, 0, groove.index, groove.red,
                                groove.green, groove.blue}};
    for (IconShape s : IconShapes()) {
      // Shrinks towards the middle, not the top left corner: the shadow's centre 0.57 moves to
      // 0.556.
      s.x = 0.5 + (s.x - 0.5) * kScale;
      s.y = 0.5 + (s.y - 0.5) * kScale;
      s.half *= kScale;
      s.round *= kScale;
      out.push_back(s);
    }
    return out;
  }();
  return shapes;
}

std::vector<std::uint32_t> IconPixels(int size) {
  return PaintIconShapes(IconShapes(), size);
}

std::vector<std::uint32_t> PaintIconShapes(const std::vector<IconShape>& shapes, int size) {
  constexpr int kSamples = 4;  // per side of a pixel
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), 0);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int red = 0, green = 0, blue = 0, covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) / size;
          const double y = (py + (sy + 0.5) / kSamples) / size;
          const IconShape* top = nullptr;
          for (const IconShape& s : shapes) {
            // No break here: the list runs back to front, so the last shape that covers the sample
            // is the one seen.
            if (Covers(s, x, y)) top = &s;
          }
          if (top == nullptr) continue;
          red += Eight(top->red);
          green += Eight(top->green);
          blue += Eight(top->blue);
          ++covered;
        }
      }
      if (covered == 0) continue;
      const auto mean = [covered](int sum) {
        // Divides by the covered samples only, so transparent ones don't darken the edge; alpha
        // alone carries the coverage, 4 samples of 16 giving 63.
        return static_cast<std::uint32_t>((sum + covered / 2) / covered);
      };
      const auto alpha = static_cast<std::uint32_t>(covered * 255 / (kSamples * kSamples));
      pixels[static_cast<std::size_t>(py * size + px)] =
          alpha << 24 | mean(red) << 16 | mean(green) << 8 | mean(blue);
    }
  }
  return pixels;
}

std::string IconSvg() {
  constexpr double kSide = 256;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n";
  char line[256];
  // SVG paints in document order, so the list's order stacks the shapes as in the pixels.
  for (const IconShape& s : IconShapes()) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", Eight(s.red), Eight(s.green),
                  Eight(s.blue));
    if (s.kind == Kind::Circle) {
      std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n",
                    s.x * kSide, s.y * kSide, s.half * kSide, colour);
    } else {
      // A rect is placed by its top left corner: the felt starts at (0.5 - 0.43) * 256 = 17.92 and
      // is 220.16 wide.
      std::snprintf(
          line, sizeof line,
          "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
          (s.x - s.half) * kSide, (s.y - s.half) * kSide, 2 * s.half * kSide, 2 * s.half * kSide,
          s.round * kSide, colour);
    }
    svg += line;
  }
  return svg + "</svg>\n";
}

}  // namespace velt
