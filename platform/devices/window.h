// SPDX-License-Identifier: MIT
#pragma once
// The framed text window of the 80 x 25 text mode, and the small routines it is built on.

#include <cstdint>
#include <string>

namespace velt {

class Screen;

// ((bg AND 15) x 16) OR ((fg AND 16) x 8) OR (fg AND 15).
std::uint8_t MakeAttribute(int foreground, int background);

// Draws a framed, filled window whose interior is rows TopRow..BottomRow, columns
// LeftColumn..RightColumn, with frame style 0..4, optional title, shadow and growing animation.
// Writes back FrameStyle (0 if out of range), Explode, Shadow (0) and Title (empty).
// Cells that would fall off the screen are left out.
void WINDOW(Screen& screen, std::int16_t& TopRow, std::int16_t& LeftColumn, std::int16_t& BottomRow,
            std::int16_t& RightColumn, std::int16_t& FrameStyle, std::int16_t& WindowForeground,
            std::int16_t& WindowBackground, std::int16_t& Explode, std::int16_t& Shadow,
            std::int16_t& TitleColour, std::string& Title, std::int16_t& VideoPage,
            std::int16_t& NoRetraceWait);

}  // namespace velt
