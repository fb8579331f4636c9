// SPDX-License-Identifier: MIT
#include "tools/paint/canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velt::paint {

// Paints rectangles pixel by pixel through Set, which drops whatever falls off the sheet, so
// fills, frames and the target of a copy may run over the edge. Get makes no such check, so a
// copy's source must lie on the sheet. Corners count as part of a rectangle.
void Canvas::Fill(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Set(x, y, colour);
  }
}

void Canvas::Frame(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  Fill(x1, y1, x2, y1, colour);
  Fill(x1, y2, x2, y2, colour);
  Fill(x1, y1, x1, y2, colour);
  Fill(x2, y1, x2, y2, colour);
}

void Canvas::Copy(int x1, int y1, int x2, int y2, int to_x, int to_y) {
  // The whole source is read before anything is set, so the two places may overlap.
  std::vector<std::uint8_t> block;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) block.push_back(Get(x, y));
  }
  std::size_t at = 0;
  for (int y = 0; y <= y2 - y1; ++y) {
    for (int x = 0; x <= x2 - x1; ++x) Set(to_x + x, to_y + y, block[at++]);
  }
}

double Dither(int x, int y) {
  static constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
  // The half centres each step: 0 gives 0.03125 and 15 gives 0.96875.
  return (kBayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))] + 0.5) / 16.0;
}

double Grain(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Sixteen bits over 65536 stay below 1.
  return static_cast<double>(h & 0xFFFFu) / 65536.0;
}

}  // namespace velt::paint
