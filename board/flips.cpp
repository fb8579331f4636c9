// SPDX-License-Identifier: MIT
#include "board/flips.h"

#include <array>

#include "board/geometry.h"

namespace velt {

namespace {

// Counts turned discs by walking the screen's squares outward from a move. FlipCount sums RunCount
// over eight directions, and each walk reads codes through ReadSquare, so the coordinate tables
// must be filled first.
struct Line {
  int dc, dr;
};

// Left, right, up, down, then the diagonals; the order does not change a count.
constexpr std::array<Line, 8> kLines{
    {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}, {+1, +1}, {-1, -1}, {+1, -1}, {-1, +1}}};

constexpr std::int16_t kOpenAbove = 90;

bool InsideRing(int i) {
  return i >= 1 && i <= 10;
}

int RunCount(const Game& game, int c, int r, Line line, std::int16_t own, std::int16_t other) {
  int run = 0;
  for (int i = c + line.dc, j = r + line.dr; InsideRing(i) && InsideRing(j);
       i += line.dc, j += line.dr) {
    const std::int16_t code = ReadSquare(game, i, j);
    // In the opening position, a player's disc on (5, 7) looks up: the computer's at (5, 6) makes
    // run 1, its own at (5, 5) returns it.
    if (code == own) return run;
    if (code > kOpenAbove) return 0;
    if (code == other) ++run;
  }
  return run;
}

}  // namespace

std::int16_t FlipCount(const Game& game, int c, int r, std::int16_t own, std::int16_t other) {
  int total = 0;
  for (const Line& line : kLines) total += RunCount(game, c, r, line, own, other);
  return static_cast<std::int16_t>(total);
}

}  // namespace velt
