// SPDX-License-Identifier: MIT
#include "platform/output/layout.h"

#include <gtest/gtest.h>

namespace velt {
namespace {

struct Case {
  int window_w, window_h, source_w, source_h;
  bool pixel_perfect;
  Rect dest;
  int scale_x, scale_y;
};

TEST(Layout, PlacesThePicture) {
  const Case cases[] = {
      {960, 720, 320, 200, false, {0, 0, 960, 720}, 3, 4},
      {960, 720, 640, 400, false, {0, 0, 960, 720}, 2, 2},
      {1920, 1080, 320, 200, false, {240, 0, 1440, 1080}, 5, 6},
      {800, 1000, 320, 200, false, {0, 200, 800, 600}, 3, 3},
      {320, 240, 320, 200, false, {0, 0, 320, 240}, 1, 2},
      {960, 720, 320, 200, true, {0, 60, 960, 600}, 3, 3},
      {960, 720, 640, 400, true, {160, 160, 640, 400}, 1, 1},
      {320, 240, 640, 400, true, {0, 20, 320, 200}, 1, 1},
      // Odd sizes: a window a pixel off 4:3 either way, and one far from it.
      {961, 721, 320, 200, false, {0, 0, 961, 720}, 4, 4},
      {959, 719, 320, 200, false, {0, 0, 958, 719}, 3, 4},
      {333, 1001, 320, 200, false, {0, 376, 333, 249}, 2, 2},
      {2240, 1680, 640, 400, false, {0, 0, 2240, 1680}, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h << " of " << c.source_w
                                    << (c.pixel_perfect ? " pixel perfect" : ""));
    const Layout layout =
        ComputeLayout(c.window_w, c.window_h, c.source_w, c.source_h, c.pixel_perfect);
    EXPECT_EQ(layout.dest, c.dest);
    EXPECT_EQ(layout.scale_x, c.scale_x);
    EXPECT_EQ(layout.scale_y, c.scale_y);
  }
}

// Nearest neighbours only where they draw every line of the picture one width: the text mode's
// two-pixel strokes at 960 (three window pixels each) and 1280 across, never a width that would
// make some strokes three pixels and some four.
TEST(Layout, NearestNeighboursOnlyWhereEveryLineComesOutOneWidth) {
  struct Sharp {
    int window_w, window_h, source_w, source_h, stroke;
    bool nearest_x, nearest_y;
  };
  const Sharp cases[] = {
      {960, 720, 640, 400, 2, true, false},   {1280, 960, 640, 400, 2, true, false},
      {1000, 750, 640, 400, 2, false, false}, {1600, 1200, 640, 400, 2, true, true},
      {960, 720, 320, 200, 1, true, false},   {1000, 750, 320, 200, 1, false, false},
      {2240, 1680, 640, 400, 2, true, false}, {1440, 1080, 640, 400, 2, false, false},
  };
  for (const Sharp& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window_w << "x" << c.window_h << " of " << c.source_w);
    const Layout layout =
        ComputeLayout(c.window_w, c.window_h, c.source_w, c.source_h, false, c.stroke);
    EXPECT_EQ(layout.nearest_x, c.nearest_x);
    EXPECT_EQ(layout.nearest_y, c.nearest_y);
    // The hosts lay a rendered screen out by its size alone, which tells its mode's stroke.
    const Layout picture = LayoutPicture(c.window_w, c.window_h, c.source_w, c.source_h, false);
    EXPECT_EQ(picture.nearest_x, c.nearest_x);
    EXPECT_EQ(picture.nearest_y, c.nearest_y);
  }
}

// The window opens at whole multiples of 320 x 240 that leave some of the desktop free; at
// least 960 x 720 where that fits; smaller on a small desktop.
TEST(Layout, TheWindowOpensAtASizeThatSuitsTheDesktop) {
  struct Start {
    int usable_w, usable_h;
    WindowSize size;
  };
  const Start cases[] = {
      {1280, 1024, {960, 720}},   {1920, 1050, {960, 720}},   {1024, 740, {960, 720}},
      {2560, 1400, {1280, 960}},  {3840, 2160, {2240, 1680}}, {3840, 1100, {960, 720}},
      {5120, 2880, {3200, 2400}}, {800, 600, {672, 504}},     {640, 480, {544, 408}},
      {200, 100, {320, 240}},
  };
  for (const Start& c : cases) {
    EXPECT_EQ(StartWindowSize(c.usable_w, c.usable_h), c.size) << c.usable_w << "x" << c.usable_h;
  }
}

// A display of twice the density: the picture is laid out over the drawable's pixels, and the
// mouse finds it at half those figures in window points.
TEST(Layout, HighDensityDrawablesMapBackToWindowPoints) {
  const Layout layout = ComputeLayout(1920, 1440, 320, 200, false);
  EXPECT_EQ(layout.dest, (Rect{0, 0, 1920, 1440}));
  EXPECT_EQ(PixelsToPoints(layout.dest, {1920, 1440}, {960, 720}), (Rect{0, 0, 960, 720}));
  const Layout wide = ComputeLayout(2880, 1440, 320, 200, false);
  EXPECT_EQ(wide.dest, (Rect{480, 0, 1920, 1440}));
  EXPECT_EQ(PixelsToPoints(wide.dest, {2880, 1440}, {1440, 720}), (Rect{240, 0, 960, 720}));
  // Where pixels are points, nothing changes.
  EXPECT_EQ(PixelsToPoints(Rect{13, 7, 961, 721}, {987, 735}, {987, 735}), (Rect{13, 7, 961, 721}));
}

TEST(Layout, AWindowWithNoRoomShowsNothing) {
  EXPECT_EQ(ComputeLayout(0, 0, 320, 200, false).dest, Rect{});
  EXPECT_EQ(ComputeLayout(1, 1, 320, 200, false).dest, Rect{});
  EXPECT_EQ(WindowToDriver(Rect{}, 10, 10), (DriverPoint{0, 0}));
}

TEST(Layout, WindowPointsMapToTheDriverRange) {
  const Rect dest{240, 0, 1440, 1080};
  EXPECT_EQ(WindowToDriver(dest, 240, 0), (DriverPoint{0, 0}));
  EXPECT_EQ(WindowToDriver(dest, 1679, 1079), (DriverPoint{639, 199}));
  EXPECT_EQ(WindowToDriver(dest, 960, 540), (DriverPoint{320, 100}));
  // The bars beside the picture hold the pointer at its edge.
  EXPECT_EQ(WindowToDriver(dest, 10, 540), (DriverPoint{0, 100}));
  EXPECT_EQ(WindowToDriver(dest, 1900, -5), (DriverPoint{639, 0}));
}

TEST(Layout, AWarpedPointerReadsBackWhereItWasPut) {
  for (const Rect dest : {Rect{0, 0, 640, 200}, Rect{0, 0, 700, 525}, Rect{13, 7, 960, 720},
                          Rect{240, 0, 1440, 1080}, Rect{0, 0, 1283, 977}}) {
    for (int x = 0; x < kDriverWidth; ++x) {
      const int y = x % kDriverHeight;
      const DriverPoint window = DriverToWindow(dest, {x, y});
      ASSERT_EQ(WindowToDriver(dest, window.x, window.y), (DriverPoint{x, y}))
          << "dest width " << dest.w;
    }
  }
}

}  // namespace
}  // namespace velt
