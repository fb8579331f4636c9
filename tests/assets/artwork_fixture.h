// SPDX-License-Identifier: MIT
#pragma once
// The committed artwork loaded the way the game loads it, with the few board helpers the checks
// need. The board tables are spelled out here on purpose: the picture has to fit the game's
// numbers, not the painter's.

#include <gtest/gtest.h>

#include <string>

#include "board/geometry.h"
#include "platform/devices/image.h"
#include "platform/devices/screen.h"

namespace velt::art_test {

constexpr int ColumnX(int i) {
  return SquareLeft(i);
}
constexpr int RowY(int j) {
  return SquareTop(j);
}

inline std::string AssetPath(const std::string& name) {
  return std::string(VELT_SOURCE_DIR) + "/assets/" + name;
}

class Artwork : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetGraphicsMode();
    ASSERT_FALSE(screen.LoadPalette(AssetPath("VELT.COL")).has_value());
    ASSERT_FALSE(screen.LoadScreenImage(AssetPath("VELT.SCR")).has_value());
  }

  Image Square(int c, int r) const {
    return screen.CaptureBlock(ColumnX(c), RowY(r), ColumnX(c + 1) - 1, RowY(r + 1) - 1);
  }
  void DrawSquare(int c, int r, const Image& image) {
    screen.DrawBlock(ColumnX(c), RowY(r), image);
  }
  void LayBannerTiles(const Image& tile, int y) {
    for (int x = 39; x <= 171; x += 33) screen.DrawBlock(x, y, tile);
  }

  Screen screen;
};

}  // namespace velt::art_test
