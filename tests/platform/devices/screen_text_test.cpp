// SPDX-License-Identifier: MIT
// Text on the screen: glyph cells in the graphics mode, character cells in the text mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/devices/font.h"
#include "platform/devices/screen.h"
#include "platform/recording_observer.h"

namespace velt {
namespace {

using testing::RecordingObserver;
using testing::TextEvent;

// Prints on a real Screen and reads the result back, as pixels in the graphics mode and as
// character and attribute pairs in the text mode. Two fixtures share the work: each attaches a
// recording observer first and then sets its mode, so that mode change is already in the record
// when a test starts. Rows and columns count from 1 throughout, and the helpers turn them into
// pixel or array positions. The tests look at neighbouring cells as well as written ones, because
// a write that wraps, scrolls or spills shows up there.
class GraphicsText : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.set_observer(&observer);
    screen.SetGraphicsMode();
    // 150 is neither 15 nor 0, the two colours of a printed cell, so a pixel that still holds it
    // was not written.
    screen.FillRect(0, 0, 319, 199, 150);  // a picture for the text to cover
  }

  // True when the cell shows exactly the glyph: 15 on its bits, 0 elsewhere.
  bool CellShows(int row, int column, char c) const {
    const Glyph& g = GlyphFor(static_cast<std::uint8_t>(c));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The top bit of a glyph byte is its leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01.
        const int want = (g[static_cast<std::size_t>(y)] & (0x80 >> x)) ? 15 : 0;
        // Cells count from 1 and pixels from 0, so row 23, column 6 starts at x = 40, y = 176.
        if (screen.ReadPixel(8 * (column - 1) + x, 8 * (row - 1) + y) != want) return false;
      }
    }
    return true;
  }
  // Relies on the fill made in SetUp, so it means nothing after a ClearScreen.
  bool CellUntouched(int row, int column) const {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (screen.ReadPixel(8 * (column - 1) + x, 8 * (row - 1) + y) != 150) return false;
      }
    }
    return true;
  }

  Screen screen;
  RecordingObserver observer;
};

TEST_F(GraphicsText, EveryCellIsRewrittenBlanksIncluded) {
  const std::string text = "  YOU GO FIRST...  ";
  screen.PrintText(23, 6, text);
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    EXPECT_TRUE(CellShows(23, 6 + i, text[static_cast<std::size_t>(i)])) << "cell " << 6 + i;
  }
  EXPECT_EQ(screen.ReadPixel(40, 176), 0);  // a blank shows as a box of colour 0
  // The 19 characters take columns 6 to 24; this is the last pixel of the last one, 8 * 23 + 7 =
  // 191 across and 8 * 22 + 7 = 183 down.
  EXPECT_EQ(screen.ReadPixel(191, 183), 0);
  EXPECT_TRUE(CellUntouched(23, 5));
  EXPECT_TRUE(CellUntouched(23, 25));
  EXPECT_TRUE(CellUntouched(22, 6));
  EXPECT_TRUE(CellUntouched(24, 6));
  EXPECT_EQ(screen.cursor().row, 24);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST_F(GraphicsText, TextPastColumn40GoesOnInTheNextRow) {
  screen.PrintText(5, 39, "ABCD");
  EXPECT_TRUE(CellShows(5, 39, 'A'));
  EXPECT_TRUE(CellShows(5, 40, 'B'));
  EXPECT_TRUE(CellShows(6, 1, 'C'));
  EXPECT_TRUE(CellShows(6, 2, 'D'));
  // The cursor goes below the last row written, 6, not below the row where the text began.
  EXPECT_EQ(screen.cursor().row, 7);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST_F(GraphicsText, RowsPastTheBottomAreLeftOutWithoutScrolling) {
  // A takes the last cell of the screen, so B would belong to row 26.
  screen.PrintText(25, 40, "AB");
  EXPECT_TRUE(CellShows(25, 40, 'A'));
  EXPECT_TRUE(CellUntouched(1, 1));  // nothing scrolled up or wrapped round
  EXPECT_TRUE(CellUntouched(25, 1));
  screen.PrintText(30, 1, "Z");
  EXPECT_EQ(screen.ReadPixel(0, 0), 150);
}

TEST_F(GraphicsText, EmptyTextOnlyMovesTheCursor) {
  // A copy, so the later comparison is with the picture as it was before the call.
  const FrameBuffer before = screen.frame();
  screen.PrintText(7, 8, "");
  EXPECT_EQ(screen.frame().pixels, before.pixels);
  EXPECT_EQ(screen.cursor().row, 8);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST_F(GraphicsText, EachCallIsReportedOnceWithItsPlace) {
  screen.PrintText(5, 30, "PLAYER 2");
  screen.PrintText(6, 30, "");
  // Stops the test here if a report is missing, since the lines below index both entries. The
  // empty text counts as a report too.
  ASSERT_EQ(observer.texts.size(), 2u);
  EXPECT_EQ(observer.texts[0], (TextEvent{TextWriter::PrintText, 5, 30, "PLAYER 2"}));
  EXPECT_EQ(observer.texts[1], (TextEvent{TextWriter::PrintText, 6, 30, ""}));
  EXPECT_EQ(observer.modes, std::vector<ScreenMode>{ScreenMode::Graphics});
}

TEST_F(GraphicsText, ClearScreenBlanksThePictureAndHomesTheCursor) {
  screen.PrintText(10, 10, "X");
  screen.ClearScreen();
  const auto& p = screen.frame().pixels;
  EXPECT_EQ(std::count(p.begin(), p.end(), 0), kScreenWidth * kScreenHeight);
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 1);
}

// The same set-up for the text mode, where a cell is a character and a colour byte, and the tests
// compare those instead of pixels.
class TextMode : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.set_observer(&observer);
    screen.SetTextMode();
  }
  const TextCell& Cell(int row, int column) const {
    // Cells lie row after row, so with 80 columns (2, 1) is index 80, right behind (1, 80).
    return screen.text()[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
  }
  std::string RowText(int row, int column, int length) const {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(Cell(row, column + i).character);
    return s;
  }

  Screen screen;
  RecordingObserver observer;
};

TEST_F(TextMode, StartsBlankInLightGreyWithHomeCursor) {
  // Colour and text are changed first, so that the second SetTextMode has something to reset.
  screen.SetTextColour(4, 1);
  screen.PrintText(3, 3, "old");
  screen.SetTextMode();
  for (const TextCell& cell : screen.text()) ASSERT_EQ(cell, (TextCell{' ', 0x07}));
  EXPECT_EQ(screen.TextAttribute(), 0x07);
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.mode(), ScreenMode::Text);
  EXPECT_EQ(observer.modes.back(), ScreenMode::Text);
}

TEST_F(TextMode, SetTextColourBuildsTheAttribute) {
  struct Case {
    int fg, bg, attribute;
  };
  // The attribute holds the foreground's low four bits, the background times 16, and bit 7 when
  // the foreground is 16 or more: 20 on 2 gives 4 + 0x20 + 0x80 = 0xA4.
  for (const Case c :
       {Case{7, 0, 0x07}, {15, 1, 0x1F}, {0, 7, 0x70}, {20, 2, 0xA4}, {31, 7, 0xFF}}) {
    screen.SetTextColour(c.fg, c.bg);
    EXPECT_EQ(screen.TextAttribute(), c.attribute) << c.fg << " on " << c.bg;
  }
}

TEST_F(TextMode, PrintTextWritesInTheCurrentAttribute) {
  screen.SetTextColour(14, 4);
  screen.PrintText(12, 30, "VELT.SCR not found");
  EXPECT_EQ(RowText(12, 30, 18), "VELT.SCR not found");
  EXPECT_EQ(Cell(12, 30).attribute, 0x4E);
  // The cell before the text keeps 0x07: a new colour applies to later writes, not to what is
  // already shown.
  EXPECT_EQ(Cell(12, 29), (TextCell{' ', 0x07}));
  EXPECT_EQ(screen.cursor().row, 13);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST_F(TextMode, ClearScreenUsesTheCurrentAttribute) {
  screen.PrintText(1, 1, "gone");
  screen.SetTextColour(15, 1);
  screen.ClearScreen();
  // Clearing fills with the colour in force, 15 on 1, where SetTextMode goes back to 0x07.
  for (const TextCell& cell : screen.text()) ASSERT_EQ(cell, (TextCell{' ', 0x1F}));
}

TEST_F(TextMode, PrintAtKeepsColoursAndRunsOnIntoTheNextRow) {
  // Colours both rows beforehand; PrintAt must then change the characters and leave 0x70 in place.
  screen.FillAttribute(5, 1, 6, 80, 0x70, 0, 0);
  screen.PrintAt("ABCDEF", 5, 78, 0, 0);
  EXPECT_EQ(RowText(5, 78, 3), "ABC");
  EXPECT_EQ(RowText(6, 1, 3), "DEF");
  EXPECT_EQ(Cell(5, 78).attribute, 0x70);
  EXPECT_EQ(Cell(6, 3).attribute, 0x70);
  EXPECT_EQ(observer.texts.back(), (TextEvent{TextWriter::PrintAt, 5, 78, "ABCDEF"}));
}

TEST_F(TextMode, WritesThatFallOffTheScreenAreLeftOut) {
  const TextMemory before = screen.text();
  screen.PrintAt("xyz", 26, 1, 0, 0);
  screen.PrintAt("xyz", 0, 1, 0, 0);
  screen.WriteAttrText("xyz", 30, 5, 0x1F, 0, 0);
  screen.PrintAt("xyz", 3, 3, 1, 0);  // a page that is never shown
  screen.FillAttribute(26, 1, 40, 80, 0x1F, 0, 0);
  EXPECT_EQ(screen.text(), before);

  // A and B fill the last two cells of the screen; C and D have nowhere to go.
  screen.PrintAt("ABCD", 25, 79, 0, 0);
  EXPECT_EQ(RowText(25, 79, 2), "AB");
  EXPECT_EQ(Cell(1, 1).character, ' ');  // the rest does not come back at the top
}

TEST_F(TextMode, WriteAttrTextAndFillAttribute) {
  screen.PrintAt("keep", 10, 10, 0, 0);
  // Covers rows 10 to 11 and columns 11 to 12, so columns 10 and 13 are the nearest ones that must
  // keep 0x07.
  screen.FillAttribute(10, 11, 11, 12, 0x4F, 0, 0);
  EXPECT_EQ(RowText(10, 10, 4), "keep");
  EXPECT_EQ(Cell(10, 10).attribute, 0x07);
  EXPECT_EQ(Cell(10, 11).attribute, 0x4F);
  EXPECT_EQ(Cell(11, 12).attribute, 0x4F);
  EXPECT_EQ(Cell(10, 13).attribute, 0x07);
  screen.FillAttribute(-3, 79, 2, 200, 0x2A, 0, 0);  // clipped, not wrapped
  EXPECT_EQ(Cell(1, 80).attribute, 0x2A);
  // If column 81 of row 1 were written as a plain index, it would land here.
  EXPECT_EQ(Cell(2, 1).attribute, 0x07);

  screen.WriteAttrText("ok", 20, 40, 0x1E, 0, 0);
  EXPECT_EQ(Cell(20, 40), (TextCell{'o', 0x1E}));
  EXPECT_EQ(Cell(20, 41), (TextCell{'k', 0x1E}));
  EXPECT_EQ(observer.texts.back(), (TextEvent{TextWriter::WriteAttrText, 20, 40, "ok"}));
}

}  // namespace
}  // namespace velt
