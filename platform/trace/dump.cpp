// SPDX-License-Identifier: MIT
#include "platform/trace/dump.h"

#include <cerrno>
#include <cstring>

#include "platform/devices/datafile.h"
#include "platform/devices/font.h"
#include "platform/devices/screen.h"
#include "platform/trace/cp437.h"

namespace velt::trace {
namespace {

constexpr char kNotAGlyph = '`';

// The glyph a graphics cell shows, if the cell holds nothing but text colours 15 on 0.
std::optional<Glyph> CellGlyph(const FrameBuffer& frame, int column, int row) {
  Glyph glyph{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t index = frame.at(column * 8 + x, row * 8 + y);
      if (index == 15) {
        // The leftmost pixel is the top bit: a row lit only at x = 0 and x = 7 becomes 0x81.
        glyph[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
      } else if (index != 0) {
        return std::nullopt;
      }
    }
  }
  return glyph;
}

// Reads text back out of the pixels: a cell's glyph is looked up among the font's characters, and
// a cell with other colours or an unknown shape becomes kNotAGlyph, so columns stay aligned.
std::string GraphicsText(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kCellRows; ++row) {
    for (int column = 0; column < kCellColumns; ++column) {
      const std::optional<Glyph> glyph = CellGlyph(screen.frame(), column, row);
      const std::optional<std::uint8_t> character =
          glyph ? CharacterForGlyph(*glyph) : std::nullopt;
      if (character) {
        out += Cp437ToUtf8(*character);
      } else {
        out += kNotAGlyph;
      }
    }
    out += '\n';
  }
  return out;
}

// Needs no glyph matching, as the cells hold character codes, stored row after row; the attributes
// are left out.
std::string TextModeText(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      out += Cp437ToUtf8(
          screen.text()[static_cast<std::size_t>(row * kTextColumns + column)].character);
    }
    out += '\n';
  }
  return out;
}

}  // namespace

// Graphics are saved as the frame's pixels, text as character and attribute bytes in turn: an A
// with attribute 0x07 gives 0x41 0x07. The segment passed along differs with the mode.
std::vector<std::uint8_t> EncodeScreen(const Screen& screen) {
  if (screen.mode() == ScreenMode::Graphics) {
    return EncodeDataFile(kGraphicsSegment, 0, screen.frame().pixels);
  }
  std::vector<std::uint8_t> cells;
  cells.reserve(screen.text().size() * 2);
  for (const TextCell& cell : screen.text()) {
    cells.push_back(cell.character);
    cells.push_back(cell.attribute);
  }
  return EncodeDataFile(kTextSegment, 0, cells);
}

// Call it straight after the failure, before another call can change errno. The result is meant to
// be appended to a message, so it brings its own colon and is empty when errno is 0.
std::string ErrnoReason() {
  return errno != 0 ? std::string(": ") + std::strerror(errno) : std::string();
}

}  // namespace velt::trace

namespace velt {

std::string ScreenText(const Screen& screen) {
  return screen.mode() == ScreenMode::Graphics ? trace::GraphicsText(screen)
                                               : trace::TextModeText(screen);
}

}  // namespace velt
