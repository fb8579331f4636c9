// SPDX-License-Identifier: MIT
// Flood fill: runs bounded by the border colour, spreading round overhangs and holes, never past
// the border, and within its fixed working storage.
#include "platform/devices/floodfill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/devices/screen.h"

namespace velt {
namespace {

constexpr int kBorder = 250;
constexpr int kPaint = 90;

class Fill : public ::testing::Test {
 protected:
  void SetUp() override { screen.SetGraphicsMode(); }

  int CountInside(int x1, int y1, int x2, int y2, int colour) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += screen.ReadPixel(x, y) == colour;
    }
    return n;
  }

  // The panel of the game: a 250 outline round an 85 x 48 inside.
  void Panel() {
    screen.FillRect(228, 30, 314, 79, 150);
    screen.DrawFrame(228, 30, 314, 79, kBorder);
  }

  Screen screen;
};

TEST_F(Fill, StartingOnTheBorderOrOffTheScreenChangesNothing) {
  Panel();
  const FrameBuffer before = screen.frame();
  screen.FloodFill(228, 40, kPaint, kBorder);
  screen.FloodFill(-1, 40, kPaint, kBorder);
  screen.FloodFill(100, 200, kPaint, kBorder);
  EXPECT_EQ(screen.frame().pixels, before.pixels);
}

TEST_F(Fill, PanelWithTextTurnsWhollyToThePaintAndNothingOutside) {
  Panel();
  screen.PrintText(5, 30, "PLAYER  12");  // cells x 232..311, y 32..39 of colours 15 and 0
  screen.PrintText(7, 30, "MOVE 3");
  screen.FillRect(250, 60, 260, 70, 0);
  screen.FloodFill(270, 50, kPaint, kBorder);
  EXPECT_EQ(CountInside(229, 31, 313, 78, kPaint), 85 * 48);
  EXPECT_EQ(CountInside(228, 30, 314, 79, kBorder), 2 * 87 + 2 * 48);
  EXPECT_EQ(CountInside(0, 0, 319, 199, kPaint), 85 * 48);
}

TEST_F(Fill, SecondIdenticalFillChangesNothing) {
  Panel();
  screen.FloodFill(270, 50, kPaint, kBorder);
  const FrameBuffer once = screen.frame();
  screen.FloodFill(270, 50, kPaint, kBorder);
  EXPECT_EQ(screen.frame().pixels, once.pixels);
}

TEST_F(Fill, AnAreaAlreadyOfThePaintColourStopsTheSpreading) {
  // A bar of the paint colour right across the panel: the start run is painted, rows below it
  // are reached, but nothing spreads on through the bar.
  Panel();
  screen.FillRect(229, 40, 313, 45, kPaint);
  screen.FloodFill(270, 60, kPaint, kBorder);
  EXPECT_EQ(CountInside(229, 46, 313, 78, kPaint), 85 * 33);
  EXPECT_EQ(CountInside(229, 31, 313, 39, 150), 85 * 9);
}

// A maze of overhangs: a comb whose teeth hang down from the top and a second comb rising from
// the bottom, so that every gap has to be reached by turning round a corner, plus a ring-shaped
// hole that must stay as it is.
TEST_F(Fill, OverhangsAndHolesFillCompletelyWithoutLeaking) {
  screen.FillRect(0, 0, 319, 199, 33);
  screen.FillRect(20, 20, 300, 180, 150);
  screen.DrawFrame(20, 20, 300, 180, kBorder);
  for (int x = 30; x < 290; x += 20) {
    screen.FillRect(x, 21, x + 1, 150, kBorder);        // hanging teeth
    screen.FillRect(x + 10, 50, x + 11, 179, kBorder);  // rising teeth
  }
  screen.DrawFrame(140, 160, 150, 170, kBorder);  // a closed ring: its inside is not reachable
  screen.FillRect(141, 161, 149, 169, 7);
  screen.FloodFill(25, 100, kPaint, kBorder);

  EXPECT_EQ(CountInside(21, 21, 299, 179, 150), 0) << "a gap was left unfilled";
  EXPECT_EQ(CountInside(141, 161, 149, 169, 7), 81) << "the inside of the ring was filled";
  EXPECT_EQ(CountInside(0, 0, 319, 19, kPaint) + CountInside(0, 181, 319, 199, kPaint) +
                CountInside(0, 0, 19, 199, kPaint) + CountInside(301, 0, 319, 199, kPaint),
            0)
      << "the fill leaked past the border";
}

TEST_F(Fill, ReachesBackOverALeftOverhang) {
  // An upside-down U with the start under its right leg: the fill has to go up, left along the
  // top and back down the left leg.
  screen.DrawFrame(100, 50, 200, 150, kBorder);
  screen.FillRect(120, 70, 180, 150, kBorder);
  screen.FloodFill(190, 140, kPaint, kBorder);
  EXPECT_EQ(screen.ReadPixel(110, 140), kPaint);
  EXPECT_EQ(screen.ReadPixel(101, 149), kPaint);
  EXPECT_EQ(screen.ReadPixel(150, 60), kPaint);
}

// Everything 4-connected to the start without crossing the border, found the slow way.
int ReachableCount(const FrameBuffer& frame, int x, int y) {
  std::vector<bool> seen(frame.pixels.size());
  std::vector<std::pair<int, int>> todo{{x, y}};
  int count = 0;
  while (!todo.empty()) {
    const auto [px, py] = todo.back();
    todo.pop_back();
    if (px < 0 || px >= kScreenWidth || py < 0 || py >= kScreenHeight) continue;
    const auto i = static_cast<std::size_t>(py * kScreenWidth + px);
    if (seen[i] || frame.pixels[i] == kBorder) continue;
    seen[i] = true;
    ++count;
    todo.insert(todo.end(), {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}});
  }
  return count;
}

TEST_F(Fill, NoisyPicturesFillExactlyTheConnectedArea) {
  for (const double share : {0.1, 0.2, 0.3, 0.4}) {
    FrameBuffer frame;
    std::mt19937 random(11);
    std::bernoulli_distribution is_border(share);
    for (auto& pixel : frame.pixels) pixel = is_border(random) ? kBorder : 150;
    frame.pixels[100 * kScreenWidth + 160] = 150;
    const int expected = ReachableCount(frame, 160, 100);
    FloodFillRuns(frame, 160, 100, kPaint, kBorder);
    EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), kPaint), expected) << share;
  }
}

TEST_F(Fill, WholeScreenAndNoisyPicturesStayWithinTheStorage) {
  struct Picture {
    const char* name;
    double border_share;
  };
  for (const Picture p : {Picture{"open screen", 0.0},
                          {"sparse noise", 0.1},
                          {"dense noise", 0.4},
                          {"half noise", 0.5}}) {
    FrameBuffer frame;
    std::mt19937 random(7);
    std::bernoulli_distribution is_border(p.border_share);
    for (auto& pixel : frame.pixels) pixel = is_border(random) ? kBorder : 150;
    frame.pixels[100 * kScreenWidth + 160] = 150;
    const FloodFillStats stats = FloodFillRuns(frame, 160, 100, kPaint, kBorder);
    EXPECT_TRUE(stats.complete) << p.name;
    EXPECT_LE(stats.peak_pending, kFloodFillStackLimit) << p.name;
  }
}

TEST_F(Fill, CombOfSinglePixelTeethStaysWithinTheStorage) {
  // Every other column a wall from the top almost to the bottom: the most runs a row can hold.
  FrameBuffer frame;
  frame.pixels.fill(150);
  for (int x = 1; x < kScreenWidth; x += 2) {
    for (int y = 0; y < kScreenHeight - 1; ++y) {
      frame.pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = kBorder;
    }
  }
  const FloodFillStats stats = FloodFillRuns(frame, 0, 0, kPaint, kBorder);
  EXPECT_TRUE(stats.complete);
  EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), kPaint), 160 * 200 + 160);
}

}  // namespace
}  // namespace velt
