// SPDX-License-Identifier: MIT
#include <algorithm>

#include "platform/devices/screen.h"

namespace velt {
namespace {

// Text memory is one run of cells, row after row: a text that runs past the end of its row
// goes on at the start of the next, as it did in video memory. Cells before the first or past
// the last are left out.
template <typename Write>
void ForEachCell(std::string_view text, int row, int column, Write write) {
  long cell = (static_cast<long>(row) - 1) * kTextColumns + (column - 1);
  for (const char c : text) {
    if (cell >= 0 && cell < kTextColumns * kTextRows) {
      write(static_cast<std::size_t>(cell), static_cast<std::uint8_t>(c));
    }
    ++cell;
  }
}

}  // namespace

void Screen::PrintAt(std::string_view text, int row, int column, int page, int NoRetraceWait) {
  (void)NoRetraceWait;  // our cells never flicker, so there is no retrace to wait for
  // Only page 0 is ever shown; the other pages have no memory behind them here.
  if (text.empty() || page != 0) return;
  ForEachCell(text, row, column,
              [this](std::size_t cell, std::uint8_t c) { text_[cell].character = c; });
  Changed();
  if (observer_) observer_->on_text(TextWriter::PrintAt, row, column, text);
}

void Screen::WriteAttrText(std::string_view text, int row, int column, int attribute, int page,
                           int NoRetraceWait) {
  (void)NoRetraceWait;
  if (text.empty() || page != 0) return;
  const auto attr = static_cast<std::uint8_t>(attribute & 0xFF);
  ForEachCell(text, row, column, [this, attr](std::size_t cell, std::uint8_t c) {
    text_[cell] = {c, attr};
  });
  Changed();
  if (observer_) observer_->on_text(TextWriter::WriteAttrText, row, column, text);
}

void Screen::FillAttribute(int top, int left, int bottom, int right, int attribute, int page,
                           int NoRetraceWait) {
  (void)NoRetraceWait;
  if (page != 0) return;
  const auto attr = static_cast<std::uint8_t>(attribute & 0xFF);
  for (int row = std::max(top, 1); row <= std::min(bottom, kTextRows); ++row) {
    for (int col = std::max(left, 1); col <= std::min(right, kTextColumns); ++col) {
      text_[static_cast<std::size_t>((row - 1) * kTextColumns + col - 1)].attribute = attr;
    }
  }
  Changed();
}

}  // namespace velt
