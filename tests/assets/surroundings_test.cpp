// SPDX-License-Identifier: MIT
// The score panel's flood fills, the bottom rail the banner tiles blank, and the end banner that
// goes back one pixel higher than it was cut.

#include <gtest/gtest.h>

#include "tests/assets/artwork_fixture.h"

namespace velt::art_test {
namespace {

constexpr int kBorder = 250;

TEST_F(Artwork, PanelFillStaysInsideAndReachesEveryTextLine) {
  const Screen before = screen;
  for (const int paint : {90, 150}) {
    screen = before;
    screen.FloodFill(230, 25, paint, kBorder);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool inside = x > 228 && x < 312 && y > 22 && y < 69;
        if (!inside) {
          ASSERT_EQ(screen.ReadPixel(x, y), before.ReadPixel(x, y)) << x << ", " << y;
        }
      }
    }
    for (int y = 32; y <= 63; ++y) {
      for (int x = 232; x <= 303; ++x) ASSERT_EQ(screen.ReadPixel(x, y), paint) << x << ", " << y;
    }
  }
}

TEST_F(Artwork, PanelBorderIsClosedWithNoBorderColourInside) {
  for (int x = 228; x <= 312; ++x) {
    EXPECT_EQ(screen.ReadPixel(x, 22), kBorder);
    EXPECT_EQ(screen.ReadPixel(x, 69), kBorder);
  }
  for (int y = 22; y <= 69; ++y) {
    EXPECT_EQ(screen.ReadPixel(228, y), kBorder);
    EXPECT_EQ(screen.ReadPixel(312, y), kBorder);
  }
  for (int y = 23; y <= 68; ++y) {
    for (int x = 229; x <= 311; ++x) EXPECT_NE(screen.ReadPixel(x, y), kBorder) << x << ", " << y;
  }
}

// The game writes the counts at rows 5 and 6 from column 30, nine characters with two digits;
// the discs that say whose count is whose must stay whole beside every count from 10 to 64, a
// pixel clear of the digits' cells and of the panel's gold line.
TEST_F(Artwork, PanelDiscsFitBesideTwoDigitCounts) {
  constexpr int kPaper = 0;
  const Screen painted = screen;
  const auto disc_pixels = [](const Screen& s, int top) {
    int found = 0;
    for (int y = top; y < top + 8; ++y) {
      for (int x = 304; x <= 310; ++x) {
        if (s.ReadPixel(x, y) == kPaper) continue;
        EXPECT_TRUE(x >= 305 && x <= 309)
            << "a disc touches the digits or the line at " << x << ", " << y;
        ++found;
      }
    }
    return found;
  };
  EXPECT_GT(disc_pixels(painted, 32), 10) << "no disc beside the player's count";
  EXPECT_GT(disc_pixels(painted, 40), 10) << "no disc beside the computer's count";
  for (int count = 10; count <= 64; ++count) {
    screen.PrintText(5, 30, " YOU:  " + std::to_string(count));
    screen.PrintText(6, 30, " COM:  " + std::to_string(74 - count));
    for (int y = 32; y < 48; ++y) {
      for (int x = 304; x < 320; ++x) {
        ASSERT_EQ(screen.ReadPixel(x, y), painted.ReadPixel(x, y))
            << count << ": " << x << ", " << y;
      }
    }
  }
}

// The rail under the tiles must look the same whichever way it was last covered, and the same
// as the bits of it that no tile ever reaches (left of x 3, right of x 206).
void ExpectPlainRail(const Screen& screen, const char* state) {
  for (int y = 174; y <= 199; ++y) {
    for (int x = 0; x <= 215; ++x) {
      ASSERT_EQ(screen.ReadPixel(x, y), screen.ReadPixel(x % 3, 199))
          << state << ": " << x << ", " << y;
    }
  }
}

TEST_F(Artwork, BannerTilesBlankTheRailSeamlesslyAtBothHeights) {
  const Image tile = screen.CaptureBlock(3, 174, 38, 198);
  ASSERT_EQ(tile.width(), 36);
  LayBannerTiles(tile, 175);
  ExpectPlainRail(screen, "start-up");
  LayBannerTiles(tile, 174);
  ExpectPlainRail(screen, "new game");
}

TEST_F(Artwork, EndBannerDrawnHigherKeepsAnEvenMarginOfRail) {
  const Image banner = screen.CaptureBlock(39, 175, 194, 198);
  const Image tile = screen.CaptureBlock(3, 174, 38, 198);
  LayBannerTiles(tile, 174);
  const Screen rail = screen;
  screen.DrawBlock(39, 174, banner);
  int changed = 0;
  for (int y = 170; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (screen.ReadPixel(x, y) == rail.ReadPixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= 41 && x <= 192 && y >= 176 && y <= 197) << x << ", " << y;
    }
  }
  EXPECT_GT(changed, 156 * 24 / 2) << "the banner should show something";
}

}  // namespace
}  // namespace velt::art_test
