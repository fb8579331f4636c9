// SPDX-License-Identifier: MIT
#pragma once
// The parts the font is made of: the hand-drawn letters, figures and signs, and the characters
// built from rules (lines, shades, blocks). font.cpp puts them in their code page 437 places.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/devices/font.h"

namespace velt::font_parts {

inline constexpr int kFirstPrintable = 32;  // the blank
inline constexpr int kLastPrintable = 126;  // the tilde
inline constexpr std::size_t kPrintableCount = kLastPrintable - kFirstPrintable + 1;
using PrintableSet = std::array<Glyph, kPrintableCount>;

// Printable ASCII, drawn by hand; entry 0 is the blank.
const PrintableSet& PrintableGlyphs();

}  // namespace velt::font_parts
