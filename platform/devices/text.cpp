// SPDX-License-Identifier: MIT
#include "platform/devices/font.h"
#include "platform/devices/screen.h"

namespace velt {
namespace {

bool OnGrid(int row, int column, int rows, int columns) {
  return row >= 1 && row <= rows && column >= 1 && column <= columns;
}

}  // namespace

// Row and column count from 1, and nothing is checked here: PrintText calls this only for cells
// that OnGrid accepts, since a cell off the grid would write outside its place in the frame. Row
// 2, column 3 gives top 8 and left 16.
void Screen::DrawGlyph(int row, int column, std::uint8_t character) {
  // The whole cell is rewritten: a text line always stands in its own black box.
  const Glyph& glyph = GlyphFor(character);
  const int left = 8 * (column - 1);
  const int top = 8 * (row - 1);
  for (int gy = 0; gy < 8; ++gy) {
    auto* line = &frame_.pixels[static_cast<std::size_t>((top + gy) * kScreenWidth + left)];
    const std::uint8_t bits = glyph[static_cast<std::size_t>(gy)];
    // Bit 7 is the leftmost pixel, so 0xC0 sets the first two pixels to colour 15 and the other
    // six to 0.
    for (int gx = 0; gx < 8; ++gx) line[gx] = (bits & (0x80 >> gx)) ? 15 : 0;
  }
}

void Screen::PrintText(int row, int column, std::string_view text) {
  const bool graphics = mode_ == ScreenMode::Graphics;
  const int columns = graphics ? kCellColumns : kTextColumns;
  const int rows = graphics ? kCellRows : kTextRows;
  cursor_ = {row, column};
  for (const char c : text) {
    const auto character = static_cast<std::uint8_t>(c);
    // Nothing scrolls: cells off the grid are simply left out.
    if (OnGrid(cursor_.row, cursor_.column, rows, columns)) {
      if (graphics) {
        DrawGlyph(cursor_.row, cursor_.column, character);
      } else {
        text_[static_cast<std::size_t>((cursor_.row - 1) * kTextColumns + cursor_.column - 1)] = {
            character, attribute_};
      }
    }
    // The cursor moves on for cells that were left out too, so a text starting left of column 1
    // still shows its later characters in their right places.
    if (++cursor_.column > columns) cursor_ = {cursor_.row + 1, 1};
  }
  cursor_ = {cursor_.row + 1, 1};
  Changed();
  // The observer gets the position asked for; cursor_ has moved on by now.
  if (observer_) observer_->on_text(TextWriter::PrintText, row, column, text);
}

}  // namespace velt
