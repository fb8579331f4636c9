// SPDX-License-Identifier: MIT
#include <string>
#include <string_view>

#include "board/geometry.h"
#include "board/texts.h"
#include "game/steps.h"
#include "platform/devices/services.h"

namespace velt {

namespace {

// The box over board row 3, columns 3 to 8, with the screen under it kept to put back.
void OpenBox(Game& game, std::string_view text) {
  Screen& screen = game.pc.screen;
  // The pointer goes before the capture, so that its image is not saved with the screen and put
  // back later.
  if (game.MouseOn != 0) game.pc.mouse.MouseHide();
  // ScratchImage holds one block and CoinToss uses it too, so a box must be closed before another
  // is opened.
  game.ScratchImage = screen.CaptureBlock(52, 45, 178, 58);
  screen.FillRect(52, 45, 177, 57, 90);
  screen.DrawFrame(53, 46, 176, 56, 255);
  screen.PrintText(kBoxRow, kBoxColumn, text);
}

void CloseBox(Game& game) {
  game.pc.screen.DrawBlock(52, 45, game.ScratchImage);
  if (game.MouseOn != 0) game.pc.mouse.MouseShow();
}

// Leaves the box open: the caller must either close it or redraw the board.
bool AskYes(Game& game, std::string_view question) {
  OpenBox(game, question);
  std::string answer = "X";
  game.pc.keyboard.GetChoiceKey("YyNn", answer);
  UpperCase(answer);
  return answer == "Y";
}

void ResetGame(Game& game) {
  ClearBoard(game);
  game.MoveNumber = 0;
  game.LastStoredMove = 0;
  game.GameOver = 0;
  game.ComputerCount = 0;
  game.PlayerCount = 0;
  game.ComputerPassed = 0;
  game.PlayerPassed = 0;
  for (std::string& entry : game.MoveHistory) entry.clear();
  // Squares are numbered 2 to 9 each way, so 5 and 6 are the middle ones.
  DrawSquare(game, 5, 5, game.PlayerDiscImage);
  DrawSquare(game, 6, 5, game.ComputerDiscImage);
  DrawSquare(game, 5, 6, game.ComputerDiscImage);
  DrawSquare(game, 6, 6, game.PlayerDiscImage);
  // Five tiles, at x 39, 72, 105, 138 and 171.
  for (int x = 39; x <= 171; x += 33) game.pc.screen.DrawBlock(x, 174, game.BannerTileImage);
}

}  // namespace

Step NewGamePrompt(Game& game) {
  if (AskYes(game, kNewGameQuestion.text)) {
    // No CloseBox here: the pointer stays hidden until CoinToss shows it again.
    ResetGame(game);
    return Step::CoinToss;
  }
  CloseBox(game);
  // After a finished game there is nothing to go back to, so a "no" ends the program.
  return game.GameOver == 1 ? Step::Leave : Step::InputWait;
}

Step QuitPrompt(Game& game) {
  if (AskYes(game, kQuitQuestion.text)) return Step::Leave;
  CloseBox(game);
  return Step::InputWait;
}

Step SoundSwitch(Game& game) {
  // Switched before the tone below, so that SoundIfOn goes by the new setting.
  game.SoundOff = game.SoundOff == 0 ? 1 : 0;
  OpenBox(game, game.SoundOff == 1 ? kSoundIsOff.text : kSoundIsOn.text);
  game.pc.clock.WaitSeconds(2);
  game.SoundIfOn(200, 0.3);
  CloseBox(game);
  game.pc.keyboard.FlushKeyboard();
  return Step::InputWait;
}

}  // namespace velt
