// SPDX-License-Identifier: MIT
#pragma once
// Every fixed text the game shows over the board, where it shows it: the message bar's coin
// toss, the question box, and the score panel's counts and messages. The game writes them from
// here and the narration knows them by the same names, so a text changed here is changed for
// both.

#include <string_view>

#include "platform/devices/screen.h"

namespace velt {

struct ShownText {
  int row, column;
  std::string_view text;
};

// The message bar under the board, the question box over it, and the score panel on its right.
inline constexpr int kBarRow = 23, kBarColumn = 6;
inline constexpr int kBoxRow = 7, kBoxColumn = 8;
inline constexpr int kPanelColumn = 30;

inline constexpr ShownText kHeadsOrTails{kBarRow, kBarColumn, "<H>EADS OR <T>AILS?"};
inline constexpr ShownText kHeadsThrown{kBarRow, kBarColumn, " HEADS             "};
inline constexpr ShownText kTailsThrown{kBarRow, kBarColumn, "            TAILS  "};
inline constexpr ShownText kYouGoFirst{kBarRow, kBarColumn, "  YOU GO FIRST...  "};
inline constexpr ShownText kIGoFirst{kBarRow, kBarColumn, "   I GO FIRST...   "};

inline constexpr ShownText kNewGameQuestion{kBoxRow, kBoxColumn, "NEW GAME(Y/N)? "};
inline constexpr ShownText kQuitQuestion{kBoxRow, kBoxColumn, "QUIT GAME(Y/N)?"};
inline constexpr ShownText kSoundIsOff{kBoxRow, kBoxColumn, " SOUND IS OFF  "};
inline constexpr ShownText kSoundIsOn{kBoxRow, kBoxColumn, "  SOUND IS ON  "};

// The counts' labels; the number follows each (PanelNumber).
inline constexpr ShownText kYouLabel{5, kPanelColumn, " YOU: "};
inline constexpr ShownText kComLabel{6, kPanelColumn, " COM: "};
inline constexpr ShownText kMoveLabel{8, kPanelColumn, "MOVE: "};

inline constexpr ShownText kNotA{5, kPanelColumn, "  NOT A  "};
inline constexpr ShownText kValid{6, kPanelColumn, "  VALID  "};
inline constexpr ShownText kMove{7, kPanelColumn, "  MOVE   "};
inline constexpr ShownText kNoMove{5, kPanelColumn, "NO MOVE  "};
inline constexpr ShownText kAvailable{6, kPanelColumn, "AVALIABLE"};
inline constexpr ShownText kForYou{7, kPanelColumn, "FOR YOU.."};
inline constexpr ShownText kForMe{7, kPanelColumn, "FOR ME..."};
// After the player passed: "I WILL" over "GO AGAIN"; after the computer passed, "GO AGAIN" a
// row higher, under "NO MOVE".
inline constexpr ShownText kIWill{6, kPanelColumn, "I WILL  "};
inline constexpr ShownText kIGoAgain{7, kPanelColumn, "GO AGAIN"};
inline constexpr ShownText kYouGoAgain{6, kPanelColumn, "GO AGAIN"};
inline constexpr ShownText kTieGame{8, kPanelColumn, "TIE GAME "};
inline constexpr ShownText kYouWon{8, kPanelColumn, " YOU WON "};
inline constexpr ShownText kIWon{8, kPanelColumn, "  I WON  "};

inline void Show(Screen& screen, const ShownText& shown) {
  screen.PrintText(shown.row, shown.column, shown.text);
}

}  // namespace velt
