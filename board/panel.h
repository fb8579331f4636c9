// SPDX-License-Identifier: MIT
#pragma once
// The score panel on the right of the board: the disc counts, the move line, and the short
// messages that cover it for a moment.

#include <string>
#include <string_view>

#include "board/state.h"
#include "board/texts.h"

namespace velt {

inline constexpr std::string_view kNineBlanks = "         ";

// A number as the panel shows it: one blank where a minus sign would stand, then digits.
std::string PanelNumber(int value);

// Blanks the panel row, then writes the text at its start.
void WritePanelLine(Game& game, int row, std::string_view text);
// " YOU: " and " COM: " with the counts, rows 5 and 6.
void WriteScores(Game& game);
// "MOVE: " with MoveNumber + 1 at row 8.
void WriteMoveLine(Game& game);

// Which comes first in each column's click while counting: the turn loop waits then clicks,
// the player's move clicks then waits.
enum class CountClick { WaitThenTone, ToneThenWait };
// Counts both sides' discs from the screen into PlayerCount and ComputerCount.
void CountDiscs(Game& game, CountClick order);

// "NOT A VALID MOVE" over the panel for a second, then the panel as it was.
void InvalidMoveMessage(Game& game);

// The panel rectangle, saved under its messages.
inline constexpr int kPanelLeft = 228, kPanelTop = 22, kPanelRight = 312, kPanelBottom = 69;
inline constexpr int kPanelFillX = 230, kPanelFillY = 25, kPanelBorder = 250;

}  // namespace velt
