// SPDX-License-Identifier: MIT
// The graphics surface: indices are kept exactly, rectangles clip, modes reset what they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "platform/devices/screen.h"

namespace velt {
namespace {

// Checks the drawing, reading and colour-table calls of Screen in graphics mode. SetUp enters that
// mode, which leaves the picture black, so Count can find exactly how many pixels a call has
// coloured. Paint supplies a varied picture for the tests that capture and draw blocks. Rectangles
// are given by two corners that both belong to the area, which is where the +1 in the expected
// widths and heights comes from.
class Surface : public ::testing::Test {
 protected:
  void SetUp() override { screen.SetGraphicsMode(); }

  // A picture where every pixel differs from its neighbours, so that misplaced copies show.
  void Paint() {
    // The value rises by 7 for each step right and by 13 for each step down, modulo 256. Each
    // pixel is a one-pixel rectangle, with both corners the same.
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) screen.FillRect(x, y, x, y, (x * 7 + y * 13) & 0xFF);
    }
  }
  int Count(int colour) const {
    const auto& p = screen.frame().pixels;
    return static_cast<int>(std::count(p.begin(), p.end(), colour));
  }

  Screen screen;
};

TEST_F(Surface, ReadPixelIsMinusOneOffTheScreenOnly) {
  struct Case {
    int x, y, expected;
  };
  screen.FillRect(0, 0, 319, 199, 77);
  // Each axis needs its own bounds check. Taken as a plain index y * 320 + x, the point (320, 0)
  // would land on the first pixel of row 1, and (-1, 5) on the last pixel of row 4.
  for (const Case c : {Case{320, 0, -1},
                       {0, 200, -1},
                       {-1, 5, -1},
                       {5, -1, -1},
                       {-32768, 32767, -1},
                       {0, 0, 77},
                       {319, 199, 77},
                       {319, 0, 77}}) {
    EXPECT_EQ(screen.ReadPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

TEST_F(Surface, ColourTableNeverChangesAnIndex) {
  screen.FillRect(10, 4, 30, 21, 90);
  const std::vector<std::uint8_t> square{1, 2, 3, 4, 5, 6};
  screen.DrawBlock(100, 100, Image(3, 2, square));
  std::array<std::uint8_t, 768> white{};
  // Every colour now looks the same, so the reads below can only succeed if they return stored
  // indices and not anything derived from the colours.
  white.fill(63);
  screen.SetDacBlock(white);
  EXPECT_EQ(screen.ReadPixel(20, 10), 90);
  EXPECT_EQ(screen.CaptureBlock(100, 100, 102, 101), Image(3, 2, square));
}

TEST_F(Surface, SetDacBlockTakesSixBitsInRegisterOrder) {
  std::array<std::uint8_t, 768> table{};
  std::iota(table.begin(), table.end(), 0);  // wraps at 256
  screen.SetDacBlock(table);
  EXPECT_EQ(screen.colours().entries[0], (Rgb6{0, 1, 2}));
  // Entry 100 starts at byte 300, which holds 300 - 256 = 44 after the wrap. Entry 255 starts with
  // 253, and its low six bits are 61.
  EXPECT_EQ(screen.colours().entries[100], (Rgb6{300 % 256 & 63, 301 % 256 & 63, 302 % 256 & 63}));
  EXPECT_EQ(screen.colours().entries[255], (Rgb6{765 % 256 & 63, 766 % 256 & 63, 767 % 256 & 63}));
}

TEST_F(Surface, VgaDefaultColoursHaveTheirWellKnownPlaces) {
  const auto& e = ColourTable::VgaDefault().entries;
  EXPECT_EQ(e[1], (Rgb6{0, 0, 42}));
  EXPECT_EQ(e[6], (Rgb6{42, 21, 0}));  // brown, not dark yellow
  EXPECT_EQ(e[15], (Rgb6{63, 63, 63}));
  EXPECT_EQ(e[16], (Rgb6{0, 0, 0}));
  EXPECT_EQ(e[31], (Rgb6{63, 63, 63}));
  EXPECT_EQ(e[32], (Rgb6{0, 0, 63}));   // first wheel starts at blue
  EXPECT_EQ(e[36], (Rgb6{63, 0, 63}));  // magenta
  EXPECT_EQ(e[40], (Rgb6{63, 0, 0}));   // red
  EXPECT_EQ(e[55], (Rgb6{0, 16, 63}));  // last step back to blue
  // Each brightness takes 72 entries, three wheels of 24 steps, so the darker groups start at 32 +
  // 72 = 104 and 104 + 72 = 176, again at blue.
  EXPECT_EQ(e[104], (Rgb6{0, 0, 28}));  // the darker wheels
  EXPECT_EQ(e[176], (Rgb6{0, 0, 16}));
  EXPECT_EQ(e[247], (Rgb6{11, 12, 16}));
  EXPECT_EQ(e[248], (Rgb6{}));
  EXPECT_EQ(e[255], (Rgb6{}));
}

TEST_F(Surface, GraphicsModeStartsBlackWithDefaultColoursAndHomeCursor) {
  // Picture, colours and cursor are all disturbed first, so that the checks below can only pass
  // through the reset.
  screen.FillRect(0, 0, 319, 199, 9);
  std::array<std::uint8_t, 768> grey{};
  grey.fill(20);
  screen.SetDacBlock(grey);
  screen.PrintText(5, 30, "X");
  screen.SetGraphicsMode();
  EXPECT_EQ(Count(0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(screen.colours().entries, ColourTable::VgaDefault().entries);
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 1);
  EXPECT_EQ(screen.mode(), ScreenMode::Graphics);
}

TEST_F(Surface, CaptureBlockTakesCornersInEitherOrder) {
  Paint();
  const Image a = screen.CaptureBlock(194, 198, 39, 175);
  const Image b = screen.CaptureBlock(39, 175, 194, 198);
  // Columns 39 to 194 make 156 and rows 175 to 198 make 24, both ends included.
  ASSERT_EQ(a.width(), 156);
  ASSERT_EQ(a.height(), 24);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.at(0, 0), screen.ReadPixel(39, 175));
  EXPECT_EQ(a.at(155, 23), screen.ReadPixel(194, 198));
  // Mixed corners, top right and bottom left, must be sorted separately for x and y.
  EXPECT_EQ(screen.CaptureBlock(194, 175, 39, 198), a);
}

TEST_F(Surface, CaptureBlockClipsToTheScreen) {
  Paint();
  // Only columns 310..319 and rows 190..199 are on the screen. The image shrinks to that part and
  // is not padded.
  const Image part = screen.CaptureBlock(310, 190, 330, 210);
  ASSERT_EQ(part.width(), 10);
  ASSERT_EQ(part.height(), 10);
  EXPECT_EQ(part.at(9, 9), screen.ReadPixel(319, 199));
  EXPECT_TRUE(screen.CaptureBlock(320, 0, 400, 10).empty());
  // This area ends one pixel short of the screen's corner, so nothing is left of it.
  EXPECT_TRUE(screen.CaptureBlock(-10, -10, -1, -1).empty());
}

TEST_F(Surface, DrawBlockRoundTripsAndLeavesOutWhatIsOffTheScreen) {
  Paint();
  const Image square = screen.CaptureBlock(10, 4, 30, 21);
  // The block is 21 x 18 = 378 pixels, and the stored size counts 4 bytes more.
  EXPECT_EQ(square.StoredSize(), 382u);
  // With the background cleared, the two zero reads beside the block prove that it did not spill
  // over its left or right edge.
  screen.FillRect(0, 0, 319, 199, 0);
  screen.DrawBlock(200, 100, square);
  EXPECT_EQ(screen.CaptureBlock(200, 100, 220, 117), square);
  EXPECT_EQ(screen.ReadPixel(199, 100), 0);
  EXPECT_EQ(screen.ReadPixel(221, 117), 0);

  // Five columns are cut off on the left, so screen column 0 shows image column 5 and column 15
  // shows image column 20. Row 199 shows image row 9, and rows 10 to 17 fall below the screen.
  screen.DrawBlock(-5, 190, square);  // hangs over the left and bottom edges
  EXPECT_EQ(screen.ReadPixel(0, 190), square.at(5, 0));
  EXPECT_EQ(screen.ReadPixel(15, 199), square.at(20, 9));
  // Only one pixel is visible: the first column of the last row, 17, in the top right corner.
  screen.DrawBlock(319, -17, square);
  EXPECT_EQ(screen.ReadPixel(319, 0), square.at(0, 17));
  // Nothing is asserted for these two calls; they have to return normally for a block wholly off
  // the screen and for an empty image.
  screen.DrawBlock(1000, 1000, square);
  screen.DrawBlock(5, 5, Image());
}

TEST_F(Surface, FillRectClipsAndTakesEitherOrder) {
  screen.FillRect(330, 50, 300, -20, 90);
  // Columns 300..319 and rows 0..50 remain after sorting and clipping, which is 20 x 51 = 1020
  // pixels.
  EXPECT_EQ(Count(90), 20 * 51);
  EXPECT_EQ(screen.ReadPixel(300, 0), 90);
  EXPECT_EQ(screen.ReadPixel(319, 50), 90);
  EXPECT_EQ(screen.ReadPixel(299, 0), 0);
  EXPECT_EQ(screen.ReadPixel(300, 51), 0);
  // The rows overlap the screen but the columns do not, so nothing may be drawn.
  screen.FillRect(-10, -10, -1, 300, 5);
  EXPECT_EQ(Count(5), 0);
}

TEST_F(Surface, DrawFrameOutlinesWithoutTouchingTheInside) {
  screen.FillRect(0, 0, 319, 199, 7);
  screen.DrawFrame(30, 20, 10, 4, 53);
  // The frame is 21 wide and 17 high. The two long edges include the corners, which leaves 15
  // pixels for each side.
  EXPECT_EQ(Count(53), 2 * 21 + 2 * 15);
  for (const auto& [x, y] : {std::pair{10, 4}, {30, 4}, {10, 20}, {30, 20}, {20, 4}, {10, 12}}) {
    EXPECT_EQ(screen.ReadPixel(x, y), 53) << x << "," << y;
  }
  EXPECT_EQ(screen.ReadPixel(11, 5), 7);
  EXPECT_EQ(screen.ReadPixel(29, 19), 7);
}

TEST_F(Surface, DrawFrameDegenerateAndClippedCases) {
  struct Case {
    int x1, y1, x2, y2, expected;
  };
  // Edges off the screen are left out, not moved to its rim. In the fourth case the right and
  // bottom edges show 6 pixels each and share the corner (5, 5), which makes 11. The flat cases
  // must not count a pixel twice either.
  for (const Case c : {Case{50, 10, 50, 30, 21},    // vertical line
                       {10, 50, 30, 50, 21},        // horizontal line
                       {60, 60, 60, 60, 1},         // one pixel
                       {-5, -5, 5, 5, 11},          // only the right and bottom edges show
                       {-50, -50, 400, 300, 0}}) {  // all four edges off the screen
    screen.SetGraphicsMode();
    screen.DrawFrame(c.x1, c.y1, c.x2, c.y2, 210);
    EXPECT_EQ(Count(210), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST_F(Surface, EveryChangeGrowsTheRevision) {
  std::uint64_t last = screen.revision();
  // Moves the mark forward at each check, so that a call is measured only against the one before
  // it. The revision has to grow, but by how much is left open.
  auto grew = [&] {
    const bool g = screen.revision() > last;
    last = screen.revision();
    return g;
  };
  screen.FillRect(0, 0, 5, 5, 1);
  EXPECT_TRUE(grew());
  screen.DrawFrame(0, 0, 5, 5, 2);
  EXPECT_TRUE(grew());
  screen.DrawBlock(0, 0, Image(1, 1, {3}));
  EXPECT_TRUE(grew());
  // Builds on the calls above: the start pixel still has colour 1 and the frame of colour 2 is the
  // border, so the fill really has something to paint.
  screen.FloodFill(1, 1, 4, 2);
  EXPECT_TRUE(grew());
  screen.PrintText(1, 1, "A");
  EXPECT_TRUE(grew());
  std::array<std::uint8_t, 768> table{};
  screen.SetDacBlock(table);
  EXPECT_TRUE(grew());
  // The calls after this one write text cells, so the mode has to change first.
  screen.SetTextMode();
  EXPECT_TRUE(grew());
  screen.PrintAt("A", 1, 1, 0, 0);
  EXPECT_TRUE(grew());
  screen.FillAttribute(1, 1, 1, 1, 0x70, 0, 0);
  EXPECT_TRUE(grew());
}

}  // namespace
}  // namespace velt
