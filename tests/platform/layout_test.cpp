/*
 * Checks where a picture lands in a window and how points convert between window and driver
 * coordinates. A table of cases holds ComputeLayout to exact rectangles and scales. The mapping
 * tests use rectangles written by hand, so they don't depend on its results.
 */
#include "platform/layout.h"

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
  // Without pixel_perfect the picture is fitted at 4:3 and centred, and the scales round up: 1920
  // x 1080 gives 1440 x 1080 at x 240, with 1440 / 320 = 4.5 becoming 5.
  const Case cases[] = {
      {960, 720, 320, 200, false, {0, 0, 960, 720}, 3, 4},
      {960, 720, 640, 400, false, {0, 0, 960, 720}, 2, 2},
      {1920, 1080, 320, 200, false, {240, 0, 1440, 1080}, 5, 6},
      {800, 1000, 320, 200, false, {0, 200, 800, 600}, 3, 3},
      {320, 240, 320, 200, false, {0, 0, 320, 240}, 1, 2},
      {960, 720, 320, 200, true, {0, 60, 960, 600}, 3, 3},
      {960, 720, 640, 400, true, {160, 160, 640, 400}, 1, 1},
      {320, 240, 640, 400, true, {0, 20, 320, 200}, 1, 1},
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

TEST(Layout, AWindowWithNoRoomShowsNothing) {
  EXPECT_EQ(ComputeLayout(0, 0, 320, 200, false).dest, Rect{});
  EXPECT_EQ(ComputeLayout(1, 1, 320, 200, false).dest, Rect{});
  // An empty rectangle has no width to divide by, so every point must give the origin.
  EXPECT_EQ(WindowToDriver(Rect{}, 10, 10), (DriverPoint{0, 0}));
}

TEST(Layout, WindowPointsMapToTheDriverRange) {
  const Rect dest{240, 0, 1440, 1080};
  EXPECT_EQ(WindowToDriver(dest, 240, 0), (DriverPoint{0, 0}));
  EXPECT_EQ(WindowToDriver(dest, 1679, 1079), (DriverPoint{639, 199}));
  // (960 - 240) * 640 / 1440 = 320, and 540 * 200 / 1080 = 100.
  EXPECT_EQ(WindowToDriver(dest, 960, 540), (DriverPoint{320, 100}));
  // The bars beside the picture hold the pointer at its edge.
  EXPECT_EQ(WindowToDriver(dest, 10, 540), (DriverPoint{0, 100}));
  EXPECT_EQ(WindowToDriver(dest, 1900, -5), (DriverPoint{639, 0}));
}

TEST(Layout, AWarpedPointerReadsBackWhereItWasPut) {
  // Each rectangle is at least 640 x 200, so no two driver positions have to share a window pixel.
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
