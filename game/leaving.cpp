// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <string_view>

#include "game/steps.h"
#include "platform/devices/window.h"

namespace velt {

namespace {

// Written into the window's interior, rows 3 to 23, columns 3 to 77.
constexpr std::array<std::string_view, 9> kClosingLines{
    "VELT",
    "",
    "Thank you for playing.",
    "",
    "Nothing of the game is kept: the next run starts fresh, sound on.",
    "",
    "With a mouse, click a square to place your disc.",
    "Without one: arrows move the box, space places a disc.",
    "Always: + and - step through the moves, N new game, Q quit, S sound.",
};
// Nine lines from row 8 end at row 16, and the longest, 68 characters from column 8, ends at
// column 75. Both stay inside the window; longer texts must be checked against row 23 and column
// 77.
constexpr int kFirstLineRow = 8;
constexpr int kLineColumn = 8;

// Printed at row 24, just below the interior's last row.
constexpr std::string_view kKeyPrompt = " Press any key to close Velt ";

void DrawClosingWindow(Screen& screen) {
  std::int16_t top = 3, left = 3, bottom = 23, right = 77, style = 2;
  std::int16_t foreground = 0, background = 7, explode = 0, shadow = 0, title_colour = 0;
  std::int16_t page = 0, no_retrace_wait = 0;
  std::string title;
  WINDOW(screen, top, left, bottom, right, style, foreground, background, explode, shadow,
         title_colour, title, page, no_retrace_wait);
}

}  // namespace

Step Leave(Game& game) {
  Screen& screen = game.pc.screen;
  screen.ClearScreen();
  screen.SetTextMode();
  // Set before the second clear, so that the colours are in force when the text screen is blanked.
  screen.SetTextColour(7, 1);
  screen.ClearScreen();
  game.pc.clock.WaitTicks(2);
  DrawClosingWindow(screen);
  int row = kFirstLineRow;
  for (std::string_view line : kClosingLines) {
    screen.PrintAt(line, row++, kLineColumn, 0, 0);
  }
  // Drops keys typed earlier, which could otherwise satisfy ReadKey before the player has read the
  // screen.
  game.pc.keyboard.FlushKeyboard();
  screen.PrintAt(kKeyPrompt, 24, 10, 0, 0);
  game.pc.keyboard.ReadKey();
  screen.SetTextColour(7, 0);
  screen.ClearScreen();
  return Step::Exit;
}

}  // namespace velt
