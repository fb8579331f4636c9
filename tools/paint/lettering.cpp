// SPDX-License-Identifier: MIT
#include "tools/paint/lettering.h"

#include <array>

namespace velt::paint {
namespace {

// Draws text from a fixed table of pixel patterns, enlarging each pattern cell to a square of
// scale by scale pixels. Nothing here touches a canvas: Letter looks each character up with Find
// and hands positions to the caller's callback, which chooses the colours and may add a shadow.
// TextWidth uses the same advance per character, so callers can centre text before drawing it; a
// change to the spacing has to be made in both.
struct Shape {
  char ch;
  // Top row first; '#' is ink and anything else is left open. Each string needs kLetterWidth
  // characters, because Letter indexes them without checking the length.
  std::array<const char*, kLetterHeight> rows;
};

// clang-format off
constexpr std::array kShapes{
    Shape{'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Shape{'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    Shape{'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    Shape{'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    Shape{'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    Shape{'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    Shape{'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "}},
    Shape{'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Shape{'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    Shape{'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    Shape{'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    Shape{'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    Shape{'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    Shape{'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    Shape{'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Shape{'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    Shape{'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    Shape{'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    Shape{'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    Shape{'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    Shape{'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Shape{'V', {"#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "}},
    Shape{'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    Shape{'X', {"#   #", " # # ", "  #  ", "  #  ", "  #  ", " # # ", "#   #"}},
    Shape{'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    Shape{'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    Shape{'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    Shape{'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    Shape{'/', {"    #", "   # ", "   # ", "  #  ", " #   ", " #   ", "#    "}},
    Shape{'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    Shape{',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    Shape{':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    Shape{'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    Shape{'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    Shape{'^', {"  #  ", " ### ", "# # #", "  #  ", "  #  ", "  #  ", "  #  "}},
    Shape{'v', {"  #  ", "  #  ", "  #  ", "  #  ", "# # #", " ### ", "  #  "}},
};
// clang-format on

const Shape* Find(char ch) {
  for (const Shape& s : kShapes) {
    // The match is exact, so case counts: 'V' is the letter, while 'v' is an arrow pointing down.
    if (s.ch == ch) return &s;
  }
  // A space ends up here, as do digits; Letter then draws nothing but still advances.
  return nullptr;
}

}  // namespace

void Letter(std::string_view text, int x, int y, int scale,
            const std::function<void(int x, int y, int row)>& ink) {
  for (const char ch : text) {
    if (const Shape* shape = Find(ch)) {
      // Rows run downwards, which shadows rely on: a callback may darken (x + 1, y + 1), and if
      // that pixel belongs to the letter too, its own later call paints over the shadow.
      for (int row = 0; row < kLetterHeight * scale; ++row) {
        // At scale 2, row runs from 0 to 13, and rows 6 and 7 both read pattern row 3.
        const char* line = shape->rows[static_cast<std::size_t>(row / scale)];
        for (int col = 0; col < kLetterWidth * scale; ++col) {
          if (line[col / scale] == '#') ink(x + col, y + row, row);
        }
      }
    }
    x += (kLetterWidth + 1) * scale;
  }
}

int TextWidth(std::string_view text, int scale) {
  // The last letter has no gap after it: four characters at scale 2 take 4 * 6 * 2 - 2 = 46
  // pixels. Without the test, empty text would give -scale.
  return text.empty() ? 0 : static_cast<int>(text.size()) * (kLetterWidth + 1) * scale - scale;
}

}  // namespace velt::paint
