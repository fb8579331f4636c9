// SPDX-License-Identifier: MIT
#include <string>

#include "board/texts.h"
#include "game/steps.h"
#include "platform/devices/services.h"

namespace velt {

namespace {

// Settles who moves first and hands play to TurnStart. CoinToss empties the move history, keeps
// the screen block it draws over, and takes the player's call before the first throw. It then
// compares that call with the result TossCoin returns. A lost call reaches TurnStart through
// game.ComputerFirst.
void ClearHistory(Game& game) {
  for (std::string& entry : game.MoveHistory) entry.clear();
}

// Seventeen throws on the message bar; the last one counts. 1 is tails, 2 heads.
int TossCoin(Game& game) {
  int result = 0;
  for (int toss = 0; toss < 17; ++toss) {
    game.random.Seed(static_cast<std::uint16_t>(game.pc.clock.Now().seconds));
    result = game.random.Draw(2);
    // The wait lets the clock move on between throws, since each one seeds from its seconds.
    game.pc.clock.WaitTicks(1);
    if (result == 1) {
      Show(game.pc.screen, kTailsThrown);
      game.SoundIfOn(100, 0.2);
    } else {
      Show(game.pc.screen, kHeadsThrown);
      game.SoundIfOn(300, 0.2);
    }
  }
  return result;
}

}  // namespace

Step CoinToss(Game& game) {
  Screen& screen = game.pc.screen;
  Clock& clock = game.pc.clock;
  ClearHistory(game);
  game.ScratchImage = screen.CaptureBlock(36, 169, 198, 194);
  screen.FillRect(39, 173, 194, 186, 0);
  screen.DrawFrame(38, 172, 195, 186, 210);
  Show(screen, kHeadsOrTails);
  std::string call = "X";
  game.pc.keyboard.GetChoiceKey("hHtT", call);
  // GetChoiceKey is offered both cases, but the test below knows only capitals.
  UpperCase(call);
  const int result = TossCoin(game);
  clock.WaitTicks(6);
  game.SoundIfOn(800, 1.0);
  clock.WaitSeconds(1);
  game.SoundIfOn(500, 0.4);
  // With "H" called, a last throw of 2 wins; a 1 gives the computer the start.
  if ((call == "T" && result == 1) || (call == "H" && result == 2)) {
    Show(screen, kYouGoFirst);
  } else {
    Show(screen, kIGoFirst);
    game.ComputerFirst = 1;
  }
  clock.WaitSeconds(2);
  screen.DrawBlock(36, 169, game.ScratchImage);
  game.SoundIfOn(300, 0.3);
  if (game.MouseOn != 0) {
    game.pc.mouse.MouseSetPosition(2, 2);
    game.pc.mouse.MouseShow();
  }
  return Step::TurnStart;
}

}  // namespace velt
