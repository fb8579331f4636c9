// SPDX-License-Identifier: MIT
// The font: every character the game and its text window show has a glyph of its own, the
// headless host can read each glyph back, and the line characters join up into frames.
#include "platform/devices/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace velt {
namespace {

std::uint8_t Code(int c) {
  return static_cast<std::uint8_t>(c);
}

int LitPixels(const Glyph& glyph) {
  int count = 0;
  for (std::uint8_t row : glyph) count += std::popcount(row);
  return count;
}

// The column of pixels at x, read top to bottom as one byte.
std::uint8_t Column(const Glyph& glyph, int x) {
  std::uint8_t bits = 0;
  for (std::uint8_t row : glyph) bits = static_cast<std::uint8_t>(bits << 1 | (row >> (7 - x) & 1));
  return bits;
}

bool IsDrawn(int c) {
  return (c >= 32 && c <= 126) || (c >= 176 && c <= 223);
}

TEST(Font, DrawsPrintableAsciiLinesShadesAndBlocks) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(HasGlyph(Code(c)), IsDrawn(c)) << "character " << c;
    if (IsDrawn(c) && c != ' ') {
      EXPECT_GT(LitPixels(GlyphFor(Code(c))), 0) << "character " << c;
    }
  }
  EXPECT_EQ(LitPixels(GlyphFor(' ')), 0);
}

TEST(Font, CodesNotDrawnShowAsBlanks) {
  for (int c : {0, 1, 31, 127, 128, 175, 224, 255}) {
    EXPECT_EQ(LitPixels(GlyphFor(Code(c))), 0) << "character " << c;
  }
}

// Decoding every glyph back to its own code also proves that no two of them are alike.
TEST(Font, EveryGlyphDecodesToItsOwnCharacter) {
  for (int c = 0; c < 256; ++c) {
    if (!HasGlyph(Code(c))) continue;
    EXPECT_EQ(CharacterForGlyph(GlyphFor(Code(c))), std::optional<std::uint8_t>(Code(c)))
        << "character " << c;
  }
  EXPECT_EQ(CharacterForGlyph(Glyph{}), std::optional<std::uint8_t>(' '));
  EXPECT_EQ(CharacterForGlyph(Glyph{0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}), std::nullopt);
}

TEST(Font, LettersAndFiguresLeaveTheLastColumnFree) {
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (char c : text) EXPECT_EQ(Column(GlyphFor(Code(c)), 7), 0) << c;
}

// Code page 437's line characters 179..218 by their arms: left, right, up, down, each
// '.' none, 's' single, 'd' double.
constexpr const char* kBoxArms[] = {
    "..ss", "s.ss", "d.ss", "s.dd", "s..d", "d..s", "d.dd", "..dd", "d..d", "d.d.",
    "s.d.", "d.s.", "s..s", ".ss.", "sss.", "ss.s", ".sss", "ss..", "ssss", ".dss",
    ".sdd", ".dd.", ".d.d", "ddd.", "dd.d", ".ddd", "dd..", "dddd", "dds.", "ssd.",
    "dd.s", "ss.d", ".sd.", ".ds.", ".d.s", ".s.d", "ssdd", "ddss", "s.s.", ".s.s",
};
struct Edges {
  std::uint8_t left, right, top, bottom;
};
Edges EdgesOf(int c) {
  const Glyph& g = GlyphFor(Code(c));
  return {Column(g, 0), Column(g, 7), g[0], g[7]};
}

// All arms of one style leave the cell on the same pixels on every side, so any two characters
// placed side by side or one above the other join without a step or a gap, and a side without
// an arm is empty.
TEST(Font, LineCharactersJoinCellToCell) {
  std::uint8_t seen[4][3] = {};  // by side (left, right, up, down) and style
  for (int i = 0; i < 40; ++i) {
    const Edges e = EdgesOf(179 + i);
    const std::uint8_t sides[4] = {e.left, e.right, e.top, e.bottom};
    for (int side = 0; side < 4; ++side) {
      const char arm = kBoxArms[i][side];
      const int style = arm == '.' ? 0 : arm == 's' ? 1 : 2;
      if (style == 0) {
        EXPECT_EQ(sides[side], 0) << "character " << 179 + i << " side " << side;
        continue;
      }
      EXPECT_EQ(std::popcount(sides[side]), style) << "character " << 179 + i;
      if (seen[side][style] == 0) seen[side][style] = sides[side];
      EXPECT_EQ(sides[side], seen[side][style]) << "character " << 179 + i << " side " << side;
    }
  }
  for (int style = 1; style <= 2; ++style) {
    EXPECT_EQ(seen[0][style], seen[1][style]) << "left and right arms meet";
    EXPECT_EQ(seen[2][style], seen[3][style]) << "up and down arms meet";
  }
}

// The window's frames: a corner runs into its edges, and the sides line up down the rows.
TEST(Font, WindowFramesCloseAtTheCorners) {
  struct Frame {
    int top_left, edge, top_right, side, bottom_left, bottom_right;
  };
  for (const Frame& f :
       {Frame{218, 196, 191, 179, 192, 217}, Frame{201, 205, 187, 186, 200, 188},
        Frame{214, 196, 183, 186, 211, 189}, Frame{213, 205, 184, 179, 212, 190}}) {
    EXPECT_EQ(EdgesOf(f.top_left).right, EdgesOf(f.edge).left) << f.top_left;
    EXPECT_EQ(EdgesOf(f.edge).right, EdgesOf(f.top_right).left) << f.top_right;
    EXPECT_EQ(EdgesOf(f.top_left).bottom, EdgesOf(f.side).top) << f.top_left;
    EXPECT_EQ(EdgesOf(f.side).bottom, EdgesOf(f.side).top) << f.side;
    EXPECT_EQ(EdgesOf(f.side).bottom, EdgesOf(f.bottom_left).top) << f.bottom_left;
    EXPECT_EQ(EdgesOf(f.bottom_left).right, EdgesOf(f.edge).left) << f.bottom_left;
    EXPECT_EQ(EdgesOf(f.edge).right, EdgesOf(f.bottom_right).left) << f.bottom_right;
    EXPECT_EQ(EdgesOf(f.top_right).bottom, EdgesOf(f.side).top) << f.top_right;
    EXPECT_EQ(EdgesOf(f.side).bottom, EdgesOf(f.bottom_right).top) << f.bottom_right;
  }
}

TEST(Font, ShadesDarkenStepByStepTowardsTheFullBlock) {
  EXPECT_EQ(LitPixels(GlyphFor(176)), 16);
  EXPECT_EQ(LitPixels(GlyphFor(177)), 32);
  EXPECT_EQ(LitPixels(GlyphFor(178)), 48);
  EXPECT_EQ(LitPixels(GlyphFor(219)), 64);
}

TEST(Font, HalfBlocksFillOppositeHalves) {
  for (auto [first, second] : {std::pair{220, 223}, std::pair{221, 222}}) {
    const Glyph& a = GlyphFor(Code(first));
    const Glyph& b = GlyphFor(Code(second));
    EXPECT_EQ(LitPixels(a), 32);
    for (std::size_t row = 0; row < 8; ++row) EXPECT_EQ(a[row] ^ b[row], 0xFF) << first;
  }
  EXPECT_EQ(GlyphFor(220)[7], 0xFF);          // the lower half
  EXPECT_EQ(Column(GlyphFor(221), 0), 0xFF);  // the left half
}

}  // namespace
}  // namespace velt
