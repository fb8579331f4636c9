#include "platform/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace velt
