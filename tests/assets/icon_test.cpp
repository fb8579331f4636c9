// SPDX-License-Identifier: MIT
// The icon is painted in the game's own colours, and its pictures are whole at every size.

#include "platform/output/icon.h"

#include <gtest/gtest.h>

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
