// SPDX-License-Identifier: MIT
// The character set: the hand-drawn printable characters, and the line, shade and block
// characters built from rules so that frames join up cell to cell without a seam.

#include "platform/devices/font.h"

#include <map>

#include "platform/devices/font_glyphs.h"

namespace velt {
namespace {

// Line styles of one arm of a box-drawing character.
constexpr int kNoLine = 0;
constexpr int kSingle = 1;
constexpr int kDouble = 2;

// The arms reaching from the middle of the cell to its four edges.
struct Arms {
  int left = kNoLine, right = kNoLine, up = kNoLine, down = kNoLine;
};

// Positions across a cell, counted from its middle: a single line lies on track 0, a double line
// on tracks -1 and +1, and the cell's edges are at -kEdge and +kEdge. Tracks sit on pixels 2, 3
// and 4, so every character puts its lines on the same pixels and neighbours meet exactly.
constexpr int kEdge = 2;
constexpr int PixelAt(int position) {
  constexpr int kPixels[] = {0, 2, 3, 4, 7};
  return kPixels[position + kEdge];
}

struct ArmLine {
  int track;
  int end;  // the line runs from the left edge to this position
};
struct ArmLines {
  ArmLine lines[2];
  int count;
};

// Where the lines of the left arm stop. The other three arms are the left arm of the same
// character turned or mirrored, so this one rule gives every join.
ArmLines LeftArm(const Arms& a) {
  const int across = a.up > a.down ? a.up : a.down;
  const bool through = a.up != kNoLine && a.down != kNoLine;
  const bool onward = a.right != kNoLine;
  if (a.left == kSingle) {
    int end = 0;
    // A single line meeting a double one stops at its near line where the double runs on, and
    // caps both lines where the double line turns or ends.
    if (across == kDouble) end = through ? (onward ? 0 : -1) : 1;
    return {{{0, end}}, 1};
  }
  if (across != kDouble) return {{{-1, 0}, {1, 0}}, 2};
  if (through) return {{{-1, -1}, {1, -1}}, 2};
  // Double into double at a corner or a tee: the line on the far side from the turn is the
  // outer one and runs on; the near line turns at once.
  const int outer = a.down != kNoLine ? -1 : 1;
  const int outer_end = onward ? 0 : 1;
  return {{{outer, outer_end}, {-outer, -1}}, 2};
}

void Plot(Glyph& glyph, int x, int y) {
  glyph[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
}

// A run along track `track`, between two positions, horizontal or vertical.
void Run(Glyph& glyph, bool horizontal, int track, int from, int to) {
  for (int along = PixelAt(from); along <= PixelAt(to); ++along) {
    if (horizontal) {
      Plot(glyph, along, PixelAt(track));
    } else {
      Plot(glyph, PixelAt(track), along);
    }
  }
}

Glyph BoxGlyph(const Arms& a) {
  Glyph glyph{};
  const auto draw = [&](int style, const Arms& as_left, bool horizontal, bool mirrored) {
    if (style == kNoLine) return;
    const ArmLines arm = LeftArm(as_left);
    for (int i = 0; i < arm.count; ++i) {
      const ArmLine line = arm.lines[i];
      if (mirrored) {
        Run(glyph, horizontal, line.track, -line.end, kEdge);
      } else {
        Run(glyph, horizontal, line.track, -kEdge, line.end);
      }
    }
  };
  draw(a.left, a, true, false);
  draw(a.right, {a.right, a.left, a.up, a.down}, true, true);
  draw(a.up, {a.up, a.down, a.left, a.right}, false, false);
  draw(a.down, {a.down, a.up, a.left, a.right}, false, true);
  return glyph;
}

// Code page 437's line characters, 179 to 218, as left, right, up and down arms.
constexpr int kFirstBox = 179;
constexpr Arms kBoxArms[] = {
    {0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {1, 0, 2, 2}, {1, 0, 0, 2},  // 179 to 183
    {2, 0, 0, 1}, {2, 0, 2, 2}, {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 2, 0},  // 184 to 188
    {1, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 1, 0}, {1, 1, 1, 0},  // 189 to 193
    {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0}, {1, 1, 1, 1}, {0, 2, 1, 1},  // 194 to 198
    {0, 1, 2, 2}, {0, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 0}, {2, 2, 0, 2},  // 199 to 203
    {0, 2, 2, 2}, {2, 2, 0, 0}, {2, 2, 2, 2}, {2, 2, 1, 0}, {1, 1, 2, 0},  // 204 to 208
    {2, 2, 0, 1}, {1, 1, 0, 2}, {0, 1, 2, 0}, {0, 2, 1, 0}, {0, 2, 0, 1},  // 209 to 213
    {0, 1, 0, 2}, {1, 1, 2, 2}, {2, 2, 1, 1}, {1, 0, 1, 0}, {0, 1, 0, 1},  // 214 to 218
};

// Shades 176 to 178: a quarter, half and three quarters of the pixels, spread evenly so that a
// field of them reads as a tone rather than a pattern.
Glyph Shade(std::uint8_t even_rows, std::uint8_t odd_rows) {
  Glyph glyph{};
  for (std::size_t row = 0; row < 8; ++row) glyph[row] = row % 2 == 0 ? even_rows : odd_rows;
  return glyph;
}

// Blocks 219 to 223: full, lower half, left half, right half, upper half.
Glyph Block(int top_rows, std::uint8_t columns) {
  Glyph glyph{};
  for (int row = 0; row < 8; ++row) {
    const bool lit = top_rows >= 0 ? row < top_rows : row >= 8 + top_rows;
    glyph[static_cast<std::size_t>(row)] = lit ? columns : 0;
  }
  return glyph;
}

struct Font {
  std::array<Glyph, 256> glyphs{};
  std::array<bool, 256> drawn{};
  std::map<Glyph, std::uint8_t> characters;

  void Put(int character, const Glyph& glyph) {
    glyphs[static_cast<std::size_t>(character)] = glyph;
    drawn[static_cast<std::size_t>(character)] = true;
  }

  Font() {
    const auto& printable = font_parts::PrintableGlyphs();
    for (std::size_t i = 0; i < printable.size(); ++i) {
      Put(font_parts::kFirstPrintable + static_cast<int>(i), printable[i]);
    }
    for (int i = 0; i < static_cast<int>(std::size(kBoxArms)); ++i) {
      Put(kFirstBox + i, BoxGlyph(kBoxArms[i]));
    }
    Put(176, Shade(0x88, 0x22));
    Put(177, Shade(0xAA, 0x55));
    Put(178, Shade(0x77, 0xDD));
    Put(219, Block(8, 0xFF));
    Put(220, Block(-4, 0xFF));
    Put(221, Block(8, 0xF0));
    Put(222, Block(8, 0x0F));
    Put(223, Block(4, 0xFF));
    // The first code with a glyph keeps it, so the blank decodes to the space.
    for (int c = 0; c < 256; ++c) {
      if (drawn[static_cast<std::size_t>(c)]) {
        characters.emplace(glyphs[static_cast<std::size_t>(c)], static_cast<std::uint8_t>(c));
      }
    }
  }
};

const Font& TheFont() {
  static const Font font;
  return font;
}

}  // namespace

const Glyph& GlyphFor(std::uint8_t character) {
  return TheFont().glyphs[character];
}

bool HasGlyph(std::uint8_t character) {
  return TheFont().drawn[character];
}

std::optional<std::uint8_t> CharacterForGlyph(const Glyph& glyph) {
  const auto& characters = TheFont().characters;
  const auto found = characters.find(glyph);
  if (found == characters.end()) return std::nullopt;
  return found->second;
}

}  // namespace velt
