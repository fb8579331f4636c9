// SPDX-License-Identifier: MIT
#pragma once
// The colour table of the picture. Some indices are part of the game's logic: the rules read
// 53 and 83 as the two sides' discs and anything above 100 as an open square, and the game draws
// its boxes, fills and text in fixed indices. Everything decorative lives in ramps above 100 (or
// in the disc ramps, which no rule ever reads), so the artwork can change without touching a rule.

#include <array>
#include <cstdint>

// The indices the game names itself are taken from it, so painter and rules cannot disagree:
// kComputerCode (the computer's disc, and its travelling box), kPlayerCode (the player's disc),
// kOutlineColour (the square outlines; the cursor is erased in it), kPanelBorder (stops the
// panel's flood fills) and kCursorColour (the player's cursor box). Only their values are used,
// so the painter links nothing of the game.
#include "board/geometry.h"
#include "board/panel.h"
#include "input/cursor.h"

namespace velt::paint {

// The other indices with a job in the game.
inline constexpr std::uint8_t kTextPaper = 0;    // glyph cells and the panel's inside
inline constexpr std::uint8_t kTextInk = 15;     // glyphs
inline constexpr std::uint8_t kPromptFill = 90;  // prompt boxes and the invalid-move panel
inline constexpr std::uint8_t kPassFill = 150;   // second fill of the no-move panel
inline constexpr std::uint8_t kTossFrame = 210;  // frame of the heads-or-tails box

// A run of neighbouring indices shading one material from dark (0) to light (size - 1).
struct Ramp {
  std::uint8_t first;
  int size;
  constexpr std::uint8_t at(int shade) const {
    const int clamped = shade < 0 ? 0 : (shade >= size ? size - 1 : shade);
    return static_cast<std::uint8_t>(first + clamped);
  }
};

inline constexpr Ramp kRed{32, 16};     // the computer's discs
inline constexpr Ramp kYellow{64, 16};  // the player's discs
inline constexpr Ramp kFelt{101, 16};   // the board cloth
inline constexpr Ramp kWood{117, 16};   // frames
inline constexpr Ramp kNight{133, 16};  // the backdrop
inline constexpr Ramp kGold{160, 16};   // lettering, trim
inline constexpr Ramp kSteel{176, 16};  // legend, the bottom rail
inline constexpr Ramp kWine{192, 16};   // the end-of-game plate

// 256 entries of red, green, blue, 0..63 each, in index order.
std::array<std::uint8_t, 768> ColourBytes();

}  // namespace velt::paint
