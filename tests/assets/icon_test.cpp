// SPDX-License-Identifier: MIT
// The icon is painted in the game's own colours, and its pictures are whole at every size.

#include "platform/output/icon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/paint/palette.h"

namespace velt::art_test {
namespace {

TEST(Icon, EveryShapeIsInAColourOfTheGamesTable) {
  const auto table = paint::ColourBytes();
  for (const IconShape& s : IconShapes()) {
    const std::size_t at = std::size_t{s.index} * 3;
    EXPECT_EQ(table[at], s.red) << int{s.index};
    EXPECT_EQ(table[at + 1], s.green) << int{s.index};
    EXPECT_EQ(table[at + 2], s.blue) << int{s.index};
  }
}

TEST(Icon, PicturesAreAFeltSquareWithTheDiscInTheMiddle) {
  for (const int size : {16, 32, 48, 256}) {
    const std::vector<std::uint32_t> pixels = IconPixels(size);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * size + x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << size << ": the corners are see-through";
    EXPECT_EQ(at(size / 2, size / 10) >> 24, 0xFFu) << size << ": the felt is solid";
    EXPECT_EQ(at(size / 2 + 1, size / 2 + 1), 0xFFFFE745u) << size << ": the disc's face";
  }
}

// A system's own outline may cut away anything outside the middle circle: the maskable picture
// is solid to its corners, and all of the disc lies inside that circle.
TEST(Icon, MaskableOneFillsTheSquareAndKeepsTheDiscInTheSafeCircle) {
  constexpr int kSize = 128;
  const std::vector<std::uint32_t> pixels = PaintIconShapes(MaskableIconShapes(), kSize);
  const std::uint32_t groove = pixels[0];
  EXPECT_EQ(groove >> 24, 0xFFu) << "the corners are solid";
  EXPECT_EQ(pixels[kSize * kSize - 1], groove);
  EXPECT_EQ(pixels[static_cast<std::size_t>(kSize / 2 * kSize + kSize / 2)], 0xFFFFE745u)
      << "the disc's face in the middle";
  const std::uint32_t felt = pixels[static_cast<std::size_t>(kSize / 2 * kSize + kSize / 5)];
  EXPECT_NE(felt, groove) << "the felt shows round the disc";
  for (const IconShape& s : MaskableIconShapes()) {
    if (s.kind != IconShape::Kind::Circle) continue;
    EXPECT_LE(std::hypot(s.x - 0.5, s.y - 0.5) + s.half, kMaskableSafeRadius)
        << "a part of the disc reaches out of the safe circle: colour " << int{s.index};
  }
}

TEST(Icon, ScalableOneDrawsTheSameShapes) {
  const std::string svg = IconSvg();
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_NE(svg.find("<circle cx=\"128\" cy=\"122.88\" r=\"79.36\" fill=\"#ffe745\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace velt::art_test
