// SPDX-License-Identifier: MIT
#pragma once
// The game's state for the whole run: its named 16-bit counters and flags, the coordinate
// tables, the images cut from the picture, and the move history. The position itself is not
// here: the board lives on the screen.

#include <array>
#include <cstdint>
#include <string>

#include "platform/devices/image.h"
#include "platform/devices/random.h"
#include "platform/pc.h"

namespace velt {

// Where play goes on after a step of the game flow; one loop in game/ dispatches it.
enum class Step {
  TurnStart,      // the full pass of the turn loop
  EndCheck,       // end and pass checks, then the input wait
  InputWait,      // wait for one key or mouse press and dispatch it
  CoinToss,       // the heads-or-tails prompt that starts every game
  NewGamePrompt,  // the new-game question (a finished game goes here)
  Leave,          // the closing screen, then the end of the program
  Exit,           // the program is over
};

struct Game {
  explicit Game(Pc& machine) : pc(machine) {}

  Pc& pc;
  Random random;

  // Board geometry, filled once at start-up.
  std::array<std::int16_t, 26> ColumnX{};
  std::array<std::int16_t, 21> RowY{};

  // Images cut from the picture at start-up, and the buffer under temporary boxes.
  Image EmptySquareImage, PlayerDiscImage, ComputerDiscImage;
  Image ComputerNewDiscImage, PlayerNewDiscImage, TurningDiscImage;
  Image EndBannerImage, BannerTileImage, ScratchImage;

  std::int16_t PlayerCount = 0, ComputerCount = 0;
  std::int16_t MoveNumber = 0, LastStoredMove = 0;
  std::int16_t GameOver = 0, PlayerPassed = 0, ComputerPassed = 0, ComputerFirst = 0;
  std::int16_t CursorColumn = 2, CursorRow = 2;
  std::int16_t SoundOff = 0;
  std::int16_t MouseOn = 0;

  // The input of one wait.
  std::int16_t KeyAscii = 0, KeyScan = 0, LeftPresses = 0, RightPresses = 0;

  std::array<std::string, 65> MoveHistory;

  // A tone or a beep that sounds only while sound is on.
  void SoundIfOn(int hz, double ticks) {
    if (SoundOff == 0) pc.speaker.Tone(hz, ticks);
  }
  void BeepIfOn() {
    if (SoundOff == 0) pc.speaker.Beep();
  }
};

}  // namespace velt
