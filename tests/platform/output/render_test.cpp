// SPDX-License-Identifier: MIT
// Turning the screen into RGBA for people: colours come through the table, text cells through
// the sixteen text colours, and nothing shown ever feeds back into what the game reads.
#include "platform/output/render.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "platform/devices/font.h"
#include "platform/devices/screen.h"

namespace velt {
namespace {

struct Bytes {
  std::uint8_t r, g, b, a;
  friend bool operator==(const Bytes&, const Bytes&) = default;
};
// What a PNG writer or an ABGR8888 texture sees: the bytes in memory order.
Bytes MemoryBytes(std::uint32_t pixel) {
  std::array<std::uint8_t, 4> bytes;
  std::memcpy(bytes.data(), &pixel, 4);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}
Bytes At(const RgbaImage& image, int x, int y) {
  return MemoryBytes(image.pixels[static_cast<std::size_t>(y * image.width + x)]);
}

// A colour table in which entry i is (i % 64, 63 - i % 64, 32).
std::array<std::uint8_t, 768> Ramp() {
  std::array<std::uint8_t, 768> table{};
  for (std::size_t i = 0; i < 256; ++i) {
    table[3 * i] = static_cast<std::uint8_t>(i % 64);
    table[3 * i + 1] = static_cast<std::uint8_t>(63 - i % 64);
    table[3 * i + 2] = 32;
  }
  return table;
}

class GraphicsRender : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetGraphicsMode();
    screen.SetDacBlock(Ramp());
  }
  Screen screen;
  RgbaImage image;
};

TEST_F(GraphicsRender, SixBitLevelsSpreadOverTheFullRange) {
  struct Case {
    int index;
    Bytes shown;
  };
  const Case cases[] = {
      {0, {0, 255, 130, 255}},   // levels 0, 63, 32
      {1, {4, 251, 130, 255}},   // levels 1, 62, 32
      {63, {255, 0, 130, 255}},  // levels 63, 0, 32
      {96, {130, 125, 130, 255}},
  };
  for (const Case& c : cases) {
    screen.FillRect(0, 0, 319, 199, c.index);
    RenderScreen(screen, image);
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    ASSERT_EQ(image.pixels.size(), 320u * 200u);
    EXPECT_EQ(At(image, 0, 0), c.shown) << "index " << c.index;
    EXPECT_EQ(At(image, 319, 199), c.shown) << "index " << c.index;
  }
}

TEST_F(GraphicsRender, EachPixelShowsItsOwnIndex) {
  screen.FillRect(0, 0, 319, 199, 10);
  screen.FillRect(5, 7, 5, 7, 20);
  RenderScreen(screen, image);
  EXPECT_EQ(At(image, 5, 7), (Bytes{81, 174, 130, 255}));  // levels 20, 43, 32
  EXPECT_EQ(At(image, 4, 7), (Bytes{40, 215, 130, 255}));  // levels 10, 53, 32
  EXPECT_EQ(At(image, 5, 8), (Bytes{40, 215, 130, 255}));
}

TEST_F(GraphicsRender, ANewColourTableChangesTheLookButNoIndex) {
  screen.FillRect(0, 0, 319, 199, 7);
  screen.PrintText(1, 1, "Hi");
  const FrameBuffer before = screen.frame();
  RenderScreen(screen, image);
  const Bytes old_look = At(image, 100, 100);

  std::array<std::uint8_t, 768> table = Ramp();
  table[3 * 7] = 50;
  screen.SetDacBlock(table);
  RenderScreen(screen, image);
  EXPECT_NE(At(image, 100, 100), old_look);
  EXPECT_EQ(At(image, 100, 100), (Bytes{203, 227, 130, 255}));
  EXPECT_EQ(screen.frame().pixels, before.pixels);
}

// The pointer lives on the picture only: a fresh render has none of it.
TEST_F(GraphicsRender, PointerIsDrawnOverThePictureOnly) {
  screen.FillRect(0, 0, 319, 199, 40);
  const FrameBuffer before = screen.frame();
  RenderScreen(screen, image);
  const RgbaImage clean = image;
  DrawPointer(image, 100, 50);
  EXPECT_NE(image.pixels, clean.pixels);
  EXPECT_EQ(screen.frame().pixels, before.pixels);
  RenderScreen(screen, image);
  EXPECT_EQ(image.pixels, clean.pixels);
}

class TextRender : public ::testing::Test {
 protected:
  void SetUp() override { screen.SetTextMode(); }

  // Checks that the 8 x 16 cell at (row, column) shows the glyph, each row doubled.
  void ExpectCell(int row, int column, std::uint8_t character, std::uint32_t foreground,
                  std::uint32_t background) const {
    const Glyph& glyph = GlyphFor(character);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool lit = glyph[static_cast<std::size_t>(y / 2)] & (0x80 >> x);
        const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(
            (16 * (row - 1) + y) * image.width + 8 * (column - 1) + x)];
        ASSERT_EQ(pixel, lit ? foreground : background)
            << "cell " << row << "," << column << " pixel " << x << "," << y;
      }
    }
  }

  Screen screen;
  RgbaImage image;
};

TEST_F(TextRender, CellsShowTheirGlyphsInTheAttributeColours) {
  screen.WriteAttrText("A\xC9", 3, 79, 0x1E, 0, 1);  // yellow on blue, at the right edge
  RenderScreen(screen, image);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.pixels.size(), 640u * 400u);
  ExpectCell(3, 79, 'A', TextModeColour(14), TextModeColour(1));
  ExpectCell(3, 80, 0xC9, TextModeColour(14), TextModeColour(1));
  ExpectCell(1, 1, ' ', TextModeColour(7), TextModeColour(0));
  ExpectCell(25, 80, ' ', TextModeColour(7), TextModeColour(0));
}

// Blinking is shown steadily, and the blink bit never turns into a bright background.
TEST_F(TextRender, BlinkingCellsShowSteadilyOnTheirDarkBackground) {
  screen.WriteAttrText("Q", 10, 40, 0x9E, 0, 1);
  screen.WriteAttrText("Q", 11, 40, 0xF0, 0, 1);
  RenderScreen(screen, image);
  ExpectCell(10, 40, 'Q', TextModeColour(14), TextModeColour(1));
  ExpectCell(11, 40, 'Q', TextModeColour(0), TextModeColour(7));
}

// In the text mode the pointer is the cell under it with its colours turned over.
TEST_F(TextRender, MousePointerTurnsItsCellsColoursOver) {
  screen.WriteAttrText("AB", 5, 10, 0x70, 0, 1);  // black on light grey
  RenderScreen(screen, image);
  const RgbaImage clean = image;
  DrawMousePointer(image, screen, 8 * 9 + 7, 8 * 4 + 3);  // driver position inside row 5, col 10
  ExpectCell(5, 10, 'A', TextModeColour(7), TextModeColour(0));
  ExpectCell(5, 11, 'B', TextModeColour(0), TextModeColour(7));
  std::size_t changed = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    changed += image.pixels[i] != clean.pixels[i];
  EXPECT_LE(changed, 8u * 16u);
  DrawMousePointer(image, screen, 640, 200);  // off the screen: nothing
}

TEST_F(GraphicsRender, MousePointerStandsAtHalfTheDriversX) {
  RenderScreen(screen, image);
  RgbaImage expected = image;
  DrawPointer(expected, 50, 30);
  DrawMousePointer(image, screen, 100, 30);
  EXPECT_EQ(image.pixels, expected.pixels);
}

TEST(TextModeColours, AreTheSixteenClassicColours) {
  struct Case {
    int index;
    Bytes shown;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 255}},       {1, {0, 0, 170, 255}},      {6, {170, 85, 0, 255}},
      {7, {170, 170, 170, 255}}, {8, {85, 85, 85, 255}},     {12, {255, 85, 85, 255}},
      {14, {255, 255, 85, 255}}, {15, {255, 255, 255, 255}}, {16 + 4, {170, 0, 0, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(MemoryBytes(TextModeColour(c.index)), c.shown) << c.index;
}

// An image with a guard of extra pixels after its last row: a write past the picture lands there.
RgbaImage GuardedImage(int width, int height) {
  constexpr std::uint32_t kBackground = 0x12345678;
  RgbaImage image{width, height, {}};
  image.pixels.assign(static_cast<std::size_t>(width * height + 64 * 64), kBackground);
  return image;
}

int ChangedPixels(const RgbaImage& image) {
  int changed = 0;
  for (std::uint32_t p : image.pixels) changed += p != 0x12345678;
  return changed;
}

TEST(Pointer, TipSitsOnThePointAndScaleGrowsIt) {
  RgbaImage small = GuardedImage(320, 200);
  DrawPointer(small, 100, 60);
  EXPECT_EQ(small.pixels[60 * 320 + 100], TextModeColour(0));
  EXPECT_EQ(small.pixels[60 * 320 + 99], 0x12345678u);
  EXPECT_EQ(small.pixels[59 * 320 + 100], 0x12345678u);
  const int area = ChangedPixels(small);
  EXPECT_GT(area, 60);

  RgbaImage big = GuardedImage(320, 200);
  DrawPointer(big, 100, 60, 3);
  EXPECT_EQ(ChangedPixels(big), 9 * area);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint32_t p = big.pixels[static_cast<std::size_t>(y * 320 + x)];
      if (p == 0x12345678u) continue;
      EXPECT_TRUE(p == TextModeColour(0) || p == TextModeColour(15));
      EXPECT_TRUE(x >= 100 && x < 100 + 3 * 11 && y >= 60 && y < 60 + 3 * 16) << x << "," << y;
    }
  }
}

TEST(Pointer, IsClippedAtEveryEdge) {
  struct Case {
    int x, y, scale;
  };
  const Case cases[] = {{-5, -5, 1},   {319, 199, 1}, {315, 190, 4},  {-20, 195, 2},
                        {310, -30, 2}, {400, 300, 1}, {-100, -100, 1}};
  for (const Case& c : cases) {
    RgbaImage image = GuardedImage(320, 200);
    DrawPointer(image, c.x, c.y, c.scale);
    for (std::size_t i = 320 * 200; i < image.pixels.size(); ++i) {
      ASSERT_EQ(image.pixels[i], 0x12345678u) << "past the picture from " << c.x << "," << c.y;
    }
    // Nothing wraps round to the far side of a row.
    if (c.x > 300) {
      for (int y = 0; y < 200; ++y) {
        ASSERT_EQ(image.pixels[static_cast<std::size_t>(y * 320)], 0x12345678u) << c.x;
      }
    }
  }
  RgbaImage corner = GuardedImage(320, 200);
  DrawPointer(corner, 319, 199);
  EXPECT_EQ(ChangedPixels(corner), 1);  // only the tip is on the picture
}

}  // namespace
}  // namespace velt
