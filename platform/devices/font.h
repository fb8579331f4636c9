// SPDX-License-Identifier: MIT
#pragma once
// Our own 8 x 8 glyphs, in code page 437 positions: printable ASCII, the box-drawing and shade
// characters, and a few more. Row 0 is the top; the most significant bit is the leftmost pixel.

#include <array>
#include <cstdint>
#include <optional>

namespace velt {

using Glyph = std::array<std::uint8_t, 8>;

const Glyph& GlyphFor(std::uint8_t character);  // a blank for codes we have not drawn
bool HasGlyph(std::uint8_t character);
// The character whose glyph this is, if it is one of ours (the blank decodes to ' ').
std::optional<std::uint8_t> CharacterForGlyph(const Glyph& glyph);

}  // namespace velt
