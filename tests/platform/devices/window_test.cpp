// SPDX-License-Identifier: MIT
// The framed text window of the exit screen and the attribute it is drawn in.
#include "platform/devices/window.h"

#include <gtest/gtest.h>

#include "platform/devices/screen.h"
#include "platform/recording_observer.h"

namespace velt {
namespace {

// Draws framed windows with WINDOW and reads the text cells back. The rectangle passed in is the
// inside of the window; the frame lies one cell further out on each side, so the default top 3,
// left 3 puts the corner at (2, 2). Args keeps the parameters in variables because WINDOW writes
// style, explode, shadow and title back, and the tests check those values after the call. The
// observer's record of text writes shows the intermediate drawings that the final screen no longer
// holds.
struct Args {
  std::int16_t top = 3, left = 3, bottom = 23, right = 77, style = 2, fg = 0, bg = 7, explode = 0,
               shadow = 0, title_colour = 0;
  std::string title;
  std::int16_t page = 0, no_wait = 0;
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetTextMode();
    screen.set_observer(&observer);
  }
  // Takes the arguments by reference so that the caller sees what WINDOW wrote back. A second Draw
  // with the same Args starts from those values, so a title has to be set again.
  void Draw(Args& a) {
    WINDOW(screen, a.top, a.left, a.bottom, a.right, a.style, a.fg, a.bg, a.explode, a.shadow,
           a.title_colour, a.title, a.page, a.no_wait);
  }
  const TextCell& Cell(int row, int column) const {
    return screen.text()[static_cast<std::size_t>((row - 1) * kTextColumns + column - 1)];
  }
  std::string Row(int row, int column, int length) const {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(Cell(row, column + i).character);
    return s;
  }
  // The result is n + 2 characters long: 75 fills and two corners make the 77 columns from 2 to
  // 78.
  static std::string Line(char first, char fill, int n, char last) {
    return first + std::string(static_cast<std::size_t>(n), fill) + last;
  }

  Screen screen;
  testing::RecordingObserver observer;
};

TEST_F(Window, TheGamesExitWindow) {
  Args a;
  a.explode = 5;
  a.shadow = 0;
  a.title = "";
  Draw(a);
  EXPECT_EQ(Row(2, 2, 77), Line('\xC9', '\xCD', 75, '\xBB'));
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(Row(row, 2, 77), Line('\xBA', ' ', 75, '\xBA')) << "row " << row;
  }
  EXPECT_EQ(Row(24, 2, 77), Line('\xC8', '\xCD', 75, '\xBC'));
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      // The frame counts as inside here, since it has the window's attribute 0x70 as well.
      const bool inside = row >= 2 && row <= 24 && column >= 2 && column <= 78;
      EXPECT_EQ(Cell(row, column).attribute, inside ? 0x70 : 0x07) << row << "," << column;
      if (!inside) {
        EXPECT_EQ(Cell(row, column).character, ' ') << row << "," << column;
      }
    }
  }
  EXPECT_FALSE(screen.text_cursor_visible());
  EXPECT_EQ(a.explode, 0);
  EXPECT_EQ(a.style, 2);
}

TEST_F(Window, WritesBackTitleShadowAndExplode) {
  Args a;
  a.title = "BYE";
  a.shadow = 8;
  a.explode = -1;
  a.top = 5;
  a.left = 10;
  a.bottom = 10;
  a.right = 40;
  Draw(a);
  EXPECT_EQ(a.title, "");
  EXPECT_EQ(a.shadow, 0);
  EXPECT_EQ(a.explode, 0);
}

TEST_F(Window, OutOfRangeStyleDrawsABlankFrameAndIsWrittenBack) {
  // Fills the row where the top frame line will go, to tell a frame drawn in blanks from no frame
  // at all.
  screen.PrintAt(std::string(80, '#'), 9, 1, 0, 0);
  Args a;
  a.style = 7;
  a.top = 10;
  a.left = 10;
  a.bottom = 12;
  a.right = 20;
  Draw(a);
  EXPECT_EQ(a.style, 0);
  EXPECT_EQ(Row(9, 9, 13), std::string(13, ' '));
  EXPECT_EQ(Row(9, 8, 1), "#");
  EXPECT_EQ(Cell(9, 9).attribute, 0x70);
}

TEST_F(Window, TitleFitsUpToThreeLessThanTheWidth) {
  Args a;
  a.top = 5;
  a.left = 11;
  a.bottom = 8;
  a.right = 20;  // w = 10
  a.style = 1;
  a.title = "1234567";
  a.title_colour = -1;
  Draw(a);
  // Corner, bracket, seven letters, bracket, one piece of line, corner: 12 cells for w = 10.
  EXPECT_EQ(Row(4, 10, 12), "\xDA[1234567]\xC4\xBF");
  EXPECT_EQ(Cell(4, 12).attribute, 0x70);

  a.title = "12345678";
  Draw(a);
  // Eight letters are one too many, and the title is then dropped whole, brackets included, not
  // cut short.
  EXPECT_EQ(Row(4, 10, 12), Line('\xDA', '\xC4', 10, '\xBF'));
}

TEST_F(Window, TitleColourRecoloursOnlyTheLetters) {
  Args a;
  a.top = 5;
  a.left = 11;
  a.bottom = 8;
  a.right = 30;
  a.title = "VELT";
  a.title_colour = 20;  // blinking red on the window's grey
  Draw(a);
  EXPECT_EQ(Cell(4, 11).character, '[');
  EXPECT_EQ(Cell(4, 11).attribute, 0x70);
  // 20 is 16 + 4, so the letters get 4 + 0x70 + 0x80 = 0xF4; the brackets on either side keep
  // 0x70.
  for (int c = 12; c <= 15; ++c) EXPECT_EQ(Cell(4, c).attribute, 0xF4) << c;
  EXPECT_EQ(Cell(4, 16).attribute, 0x70);
}

TEST_F(Window, ShadowsOfShadeCharactersAndOfDimming) {
  struct Case {
    std::int16_t shadow;
    std::uint8_t character, attribute;
  };
  // A positive shadow puts shade characters in that colour; -1 and -2 keep the characters
  // underneath and change only their attribute.
  for (const Case c : {Case{0x08, 0xB0, 0x08}, {-1, '#', 0x00}, {-2, '#', 0x08}}) {
    screen.SetTextMode();
    for (int row = 1; row <= 25; ++row) screen.PrintAt(std::string(80, '#'), row, 1, 0, 0);
    Args a;
    a.top = 5;
    a.left = 10;
    a.bottom = 8;
    a.right = 20;
    a.shadow = c.shadow;
    Draw(a);
    // The frame covers rows 4 to 9 and columns 9 to 21. Its shadow lies one row lower and two
    // columns to the left, so columns 7 and 8 show beside it and row 10 below it, as far as column
    // 19.
    for (const auto& [row, column] : {std::pair{5, 7}, {5, 8}, {9, 7}, {9, 8}, {10, 7}, {10, 19}}) {
      EXPECT_EQ(Cell(row, column).character, c.character)
          << c.shadow << " " << row << "," << column;
      EXPECT_EQ(Cell(row, column).attribute, c.attribute)
          << c.shadow << " " << row << "," << column;
    }
    // The nearest cells above, left of, right of and below the shadow, which must stay as they
    // were.
    for (const auto& [row, column] : {std::pair{4, 7}, {5, 6}, {10, 20}, {11, 7}}) {
      EXPECT_EQ(Cell(row, column), (TextCell{'#', 0x07}))
          << c.shadow << " " << row << "," << column;
    }
  }
}

TEST_F(Window, ExplodeGrowsFromTheCentreAndEndsAtFullSize) {
  Args a;
  a.explode = -1;
  Draw(a);
  // Every drawing writes its top line first; their places trace the growth.
  std::vector<std::pair<int, int>> tops;
  for (const auto& t : observer.texts) {
    if (t.text[0] == '\xC9') tops.emplace_back(t.row, t.column);
  }
  ASSERT_GE(tops.size(), 2u);
  // hw = 37, hh = 10: the start is rows 13..13, columns 40..40, one step grows it at once.
  EXPECT_EQ(tops.front(), (std::pair{11, 36}));
  EXPECT_EQ(tops[1], (std::pair{10, 33}));
  EXPECT_EQ(tops.back(), (std::pair{2, 2}));
  // Each step adds 3 columns and 1 row on each side. Twelve steps bring the left edge from 40 to
  // 4, and the thirteenth stops at 3 instead of passing it.
  EXPECT_EQ(tops.size(), 13u);  // 37 columns at 3 a step
  Args full;
  Screen reference;
  reference.SetTextMode();
  WINDOW(reference, full.top, full.left, full.bottom, full.right, full.style, full.fg, full.bg,
         full.explode, full.shadow, full.title_colour, full.title, full.page, full.no_wait);
  // Matches a window drawn without explode, so the smaller frames leave no trace.
  EXPECT_EQ(screen.text(), reference.text());
}

TEST_F(Window, CellsOffTheScreenAreLeftOutNotWrapped) {
  Args a;
  // The inside fills the whole screen, which puts the frame in rows 0 and 26 and columns 0 and 81.
  a.top = 1;
  a.left = 1;
  a.bottom = 25;
  a.right = 80;
  a.shadow = 8;
  Draw(a);
  EXPECT_EQ(Row(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Cell(1, 1).attribute, 0x70);
  EXPECT_EQ(Cell(25, 80).attribute, 0x70);
  EXPECT_EQ(std::count_if(screen.text().begin(), screen.text().end(),
                          [](const TextCell& c) { return c.character != ' '; }),
            0);
}

TEST(MakeAttributeTest, BuildsTheColourByte) {
  struct Case {
    int fg, bg, attribute;
  };
  // Only the background's low three bits count: 23 gives 7, so 16 on 23 is 0x70 with bit 7 from
  // the foreground.
  for (const Case c : {Case{0, 7, 0x70},
                       {23, 0, 0x87},
                       {15, 1, 0x1F},
                       {7, 0, 0x07},
                       {31, 15, 0xFF},
                       {16, 23, 0x70 | 0x80}}) {
    EXPECT_EQ(MakeAttribute(c.fg, c.bg), c.attribute) << c.fg << " on " << c.bg;
  }
}

}  // namespace
}  // namespace velt
