// SPDX-License-Identifier: MIT
// The colours the game draws with have to stand out against what they are drawn on.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/assets/artwork_fixture.h"

namespace velt::art_test {
namespace {

double Distance(const Screen& screen, int a, int b) {
  const Rgb6& p = screen.colours().entries[static_cast<std::size_t>(a)];
  const Rgb6& q = screen.colours().entries[static_cast<std::size_t>(b)];
  const double dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return std::sqrt(dr * dr + dg * dg + db * db);
}

// The colours a box drawn on square (c, r)'s outline lies beside: the pixels just inside it
// and the outline of the next square.
std::set<int> BesideTheOutline(const Screen& screen, int c, int r) {
  std::set<int> found{1};
  const int x1 = ColumnX(c) + 1, y1 = RowY(r) + 1, x2 = ColumnX(c + 1) - 2, y2 = RowY(r + 1) - 2;
  for (int x = x1; x <= x2; ++x) {
    found.insert(screen.ReadPixel(x, y1));
    found.insert(screen.ReadPixel(x, y2));
  }
  for (int y = y1; y <= y2; ++y) {
    found.insert(screen.ReadPixel(x1, y));
    found.insert(screen.ReadPixel(x2, y));
  }
  return found;
}

constexpr double kClear = 30.0;  // about half the way from black to full green

TEST_F(Artwork, CursorStandsOutOnFeltAndOnBothDiscs) {
  for (const auto& [c, r] : {std::pair{2, 7}, {5, 5}, {6, 5}}) {
    for (const int beside : BesideTheOutline(screen, c, r)) {
      EXPECT_GE(Distance(screen, 255, beside), kClear) << "square " << c << ", " << r;
    }
  }
}

TEST_F(Artwork, ComputersTravellingBoxStandsOutOnTheFelt) {
  for (const int beside : BesideTheOutline(screen, 2, 7)) {
    EXPECT_GE(Distance(screen, 53, beside), kClear) << beside;
  }
}

TEST_F(Artwork, TextBoxesAndFillsAreDistinct) {
  const std::pair<int, int> pairs[] = {
      {15, 0},    // glyphs on their cells
      {90, 0},    // prompt fill around the text cells
      {255, 90},  // prompt outline on its fill
      {150, 0},   // second panel fill around the text cells
      {90, 150},  // the two panel fills
      {210, 0},   // coin-toss frame on its box
  };
  for (const auto& [a, b] : pairs) EXPECT_GE(Distance(screen, a, b), kClear) << a << " on " << b;
  EXPECT_GE(Distance(screen, 210, screen.ReadPixel(250, 190)), kClear)
      << "coin-toss frame on the rail";
}

}  // namespace
}  // namespace velt::art_test
