// SPDX-License-Identifier: MIT
#include "platform/output/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace velt {
namespace {

TEST(SharpScaler, WholeMultiplesAreExactBlocks) {
  const auto taps = SharpScaler::Taps(960, 320, 3);
  for (std::size_t i = 0; i < taps.size(); ++i) {
    ASSERT_EQ(taps[i].weight, 0u) << i;
    ASSERT_EQ(taps[i].first, static_cast<int>(i / 3)) << i;
  }
}

// 200 rows into 720 is 3.6 window rows each: every row shows as a solid band of the same
// height, give or take one, with at most one blended row at each edge.
TEST(SharpScaler, RowsKeepAnEvenHeight) {
  const auto taps = SharpScaler::Taps(720, 200, 4);
  std::vector<int> solid(200, 0);
  for (std::size_t i = 0; i < taps.size(); ++i) {
    if (taps[i].weight == 0) {
      ++solid[static_cast<std::size_t>(taps[i].first)];
    } else {
      ASSERT_EQ(taps[i].second, taps[i].first + 1);
      ASSERT_TRUE(i == 0 || taps[i - 1].weight == 0) << "two blended rows at " << i;
    }
  }
  for (std::size_t row = 0; row < solid.size(); ++row) {
    EXPECT_GE(solid[row], 2) << row;
    EXPECT_LE(solid[row], 4) << row;
  }
}

// The text mode at 960 x 720: 640 pixels across become 960. Letters are drawn with strokes two
// pixels wide; every such stroke, at whatever column it starts, must come out three solid
// window pixels wide, not some solid and some blended into the paper.
TEST(SharpScaler, TextStrokesComeOutOneWidth) {
  constexpr std::uint32_t kPaper = 0xFFAAAAAAu, kInk = 0xFF000000u;
  RgbaImage picture{640, 400, std::vector<std::uint32_t>(640 * 400, kPaper)};
  std::vector<int> starts;
  for (int x = 3; x + 2 < 640; x += 5) starts.push_back(x);  // odd and even columns in turn
  for (int y = 0; y < 400; ++y) {
    for (const int x : starts) {
      picture.pixels[static_cast<std::size_t>(y * 640 + x)] = kInk;
      picture.pixels[static_cast<std::size_t>(y * 640 + x + 1)] = kInk;
    }
  }
  const Layout layout = ComputeLayout(960, 720, 640, 400, false, 2);
  ASSERT_EQ(layout.dest, (Rect{0, 0, 960, 720}));
  std::vector<std::uint32_t> frame(960 * 720);
  SharpScaler().draw(picture, layout, frame.data(), 960, 720, 960);
  const std::uint32_t* row = frame.data() + 360 * 960;
  std::vector<int> widths;
  for (int x = 0; x < 960; ++x) {
    ASSERT_TRUE((row[x] | 0xFF000000u) == (kInk | 0xFF000000u) || row[x] == 0xFFAAAAAAu)
        << "a blended pixel at " << x;
    if (row[x] != kInk) continue;
    if (x == 0 || row[x - 1] != kInk) widths.push_back(0);
    ++widths.back();
  }
  ASSERT_EQ(widths.size(), starts.size());
  for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_EQ(widths[i], 3) << "stroke " << i;
}

TEST(SharpScaler, DrawsThePictureInItsPlaceAndBlackAround) {
  // Red, green / blue, white: 0xAABBGGRR in, 0xAARRGGBB out.
  const RgbaImage picture{2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu}};
  const Layout layout{{1, 2, 6, 6}, 3, 3};
  const int width = 9, height = 10, pitch = 11;
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(pitch * height), 0x12345678u);
  SharpScaler().draw(picture, layout, frame.data(), width, height, pitch);
  const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * pitch + x)]; };
  EXPECT_EQ(at(0, 0), 0xFF000000u);
  EXPECT_EQ(at(8, 9), 0xFF000000u);
  EXPECT_EQ(at(0, 4), 0xFF000000u);
  EXPECT_EQ(at(1, 2), 0xFFFF0000u);
  EXPECT_EQ(at(3, 4), 0xFFFF0000u);
  EXPECT_EQ(at(4, 2), 0xFF00FF00u);
  EXPECT_EQ(at(1, 5), 0xFF0000FFu);
  EXPECT_EQ(at(6, 7), 0xFFFFFFFFu);
  EXPECT_EQ(at(7, 7), 0xFF000000u);
  EXPECT_EQ(at(9, 0), 0x12345678u);  // past the row's width, in the pitch: not ours
}

TEST(SharpScaler, APictureLargerThanItsPlaceIsSmoothedDown) {
  const RgbaImage picture{2, 1, {0xFF000000u, 0xFFFFFFFFu}};
  std::vector<std::uint32_t> frame(1);
  SharpScaler().draw(picture, {{0, 0, 1, 1}, 1, 1}, frame.data(), 1, 1, 1);
  EXPECT_EQ(frame[0] & 0xFFu, 0x7Fu);
}

RgbaImage Pattern(int width, int height) {
  RgbaImage picture{width, height, {}};
  picture.pixels.resize(static_cast<std::size_t>(width * height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    picture.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0xFF000000u;
  }
  return picture;
}

// A frame is drawn over whatever its buffer held (the page's canvas hands over one it never
// cleared): every pixel of the rows' width comes out the same, for pictures that fill the frame,
// lie letterboxed in it, reach past its edges or lie wholly outside it.
TEST(SharpScaler, DrawPaintsEveryPixelWhateverTheFrameHeld) {
  const RgbaImage picture = Pattern(32, 20);
  const int width = 120, height = 90, pitch = 124;
  const Layout layouts[] = {ComputeLayout(width, height, 32, 20, false),
                            ComputeLayout(width, 60, 32, 20, false),
                            {{-7, 5, 96, 80}, 3, 4},
                            {{40, -30, 96, 160}, 3, 8},
                            {{200, 10, 32, 20}, 1, 1},
                            {{0, 0, 0, 0}, 1, 1}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(testing::Message() << layout.dest.x << "," << layout.dest.y << " " << layout.dest.w
                                    << "x" << layout.dest.h);
    std::vector<std::uint32_t> zeros(static_cast<std::size_t>(pitch * height), 0u);
    std::vector<std::uint32_t> ones(zeros.size(), ~0u);
    SharpScaler().draw(picture, layout, zeros.data(), width, height, pitch);
    SharpScaler().draw(picture, layout, ones.data(), width, height, pitch);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto i = static_cast<std::size_t>(y * pitch + x);
        ASSERT_EQ(zeros[i], ones[i]) << x << "," << y;
      }
    }
  }
}

TEST(SharpScaler, ChangedAreaBoundsEveryChange) {
  const RgbaImage before = Pattern(320, 200);
  RgbaImage after = before;
  EXPECT_EQ(ChangedArea(before, after), Rect{});
  after.pixels[50 * 320 + 100] ^= 1;
  EXPECT_EQ(ChangedArea(before, after), (Rect{100, 50, 1, 1}));
  after.pixels[199 * 320 + 3] ^= 1;
  after.pixels[60 * 320 + 319] ^= 1;
  EXPECT_EQ(ChangedArea(before, after), (Rect{3, 50, 317, 150}));
  EXPECT_EQ(ChangedArea(before, Pattern(640, 400)), (Rect{0, 0, 640, 400}));
}

// Showing only what changed must leave the window exactly as drawing it all would: a pointer
// in the middle, and single pixels at the corners of the picture.
TEST(SharpScaler, RedrawingTheChangedAreaEqualsDrawingItAll) {
  const RgbaImage before = Pattern(320, 200);
  RgbaImage pointer = before, corner = before, origin = before;
  for (int y = 50; y < 66; ++y) {
    for (int x = 100; x < 111; ++x) pointer.pixels[static_cast<std::size_t>(y * 320 + x)] = ~0u;
  }
  corner.pixels.back() = 0xFF000000u;
  origin.pixels.front() = 0xFF000000u;
  for (const auto& [width, height] : {std::pair{960, 720}, {1920, 1080}, {700, 525}, {320, 240}}) {
    for (const RgbaImage* after : {&pointer, &corner, &origin}) {
      SCOPED_TRACE(testing::Message()
                   << width << "x" << height << ", change " << (after - &pointer));
      const Layout layout = ComputeLayout(width, height, 320, 200, false);
      std::vector<std::uint32_t> whole(static_cast<std::size_t>(width * height));
      std::vector<std::uint32_t> part(whole.size());
      SharpScaler scaler;
      scaler.draw(before, layout, part.data(), width, height, width);
      scaler.redraw(*after, layout, part.data(), width, height, width,
                    WindowArea(layout, 320, 200, ChangedArea(before, *after)));
      SharpScaler().draw(*after, layout, whole.data(), width, height, width);
      EXPECT_TRUE(part == whole);
    }
  }
}

}  // namespace
}  // namespace velt
