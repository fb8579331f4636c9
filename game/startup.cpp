// SPDX-License-Identifier: MIT
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "game/data_files.h"
#include "game/steps.h"
#include "platform/shown_name.h"

namespace velt {

namespace {

constexpr std::string_view kMissingFiles = " CANNOT FIND FILES  VELT.COL  OR  VELT.SCR ";

// Lines of at most `width` characters, broken between words.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines{""};
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, std::min(end - start, width));
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    start = end + 1;
  }
  return lines;
}

// The failure screen, in the text screen: clear, two bells, the lines, five seconds, clear.
void FailureScreen(Game& game, std::string_view first, const std::vector<std::string>& more) {
  Screen& screen = game.pc.screen;
  if (screen.mode() != ScreenMode::Text) screen.SetTextMode();
  screen.ClearScreen();
  game.pc.speaker.Beep();
  game.pc.speaker.Beep();
  screen.PrintText(10, 15, first);
  int row = 12;
  for (const std::string& line : more) screen.PrintText(row++, 16, line);
  game.pc.clock.WaitSeconds(5);
  screen.SetTextColour(7, 0);
  screen.ClearScreen();
}

std::optional<std::string> Damaged(Game& game, const DataFileError& error) {
  const std::string name = error.file.substr(error.file.find_last_of('/') + 1);
  FailureScreen(game, " DAMAGED FILE  " + name + " ", Wrapped(error.problem, 60));
  return "damaged data file: " + ShownName(error.file) + " " + error.problem;
}

// The screen names both files whichever is missing; standard error says which, and where.
std::string MissingReport(const DataLookup& lookup) {
  std::string report(kMissingFiles.substr(1, kMissingFiles.size() - 2));
  for (const std::string& problem : lookup.problems) report += "\n  " + problem;
  return report + "\n  (--data DIR or VELT_DATA=DIR tells the game where they are)";
}

void CaptureBanner(Game& game) {
  Screen& screen = game.pc.screen;
  game.EndBannerImage = screen.CaptureBlock(39, 175, 194, 198);
  game.BannerTileImage = screen.CaptureBlock(3, 174, 38, 198);
  for (int x = 39; x <= 171; x += 33) screen.DrawBlock(x, 175, game.BannerTileImage);
}

// Every disc the game draws is cut from the picture's own centre squares.
void CaptureSquares(Game& game) {
  const Screen& screen = game.pc.screen;
  auto square = [&](int c, int r) {
    return screen.CaptureBlock(SquareX(game, c), SquareY(game, r), SquareX(game, c + 1) - 1,
                               SquareY(game, r + 1) - 1);
  };
  game.PlayerDiscImage = square(5, 5);
  game.ComputerDiscImage = square(6, 5);
  game.EmptySquareImage = square(2, 7);
  game.ComputerNewDiscImage = square(5, 6);
  game.PlayerNewDiscImage = square(6, 6);
  game.TurningDiscImage = square(5, 7);
}

// A disc at one end of row 3, a new one at the other, the four between turning, then the row
// cleared. Most of its tones sound whatever the sound switch says.
void OpeningAnimation(Game& game) {
  Clock& clock = game.pc.clock;
  Speaker& speaker = game.pc.speaker;
  game.SoundIfOn(200, 0.2);
  DrawSquare(game, 8, 3, game.PlayerDiscImage);
  clock.WaitTicks(12);
  game.SoundIfOn(200, 0.2);
  DrawSquare(game, 3, 3, game.PlayerNewDiscImage);
  clock.WaitTicks(10);
  for (int c = 4; c <= 7; ++c) {
    DrawSquare(game, c, 3, game.TurningDiscImage);
    speaker.Tone(100, 0.1);
    clock.WaitTicks(3);
    DrawSquare(game, c, 3, game.PlayerDiscImage);
    speaker.Tone(300, 0.3);
    clock.WaitTicks(6);
  }
  DrawSquare(game, 8, 3, game.PlayerDiscImage);
  clock.WaitSeconds(1);
  for (int c = 3; c <= 8; ++c) {
    DrawSquare(game, c, 3, game.EmptySquareImage);
    speaker.Tone(200, 0.1);
  }
}

}  // namespace

std::optional<std::string> StartUp(Game& game, const GameOptions& options) {
  const DataLookup lookup = LookForDataFiles(options.data_dirs);
  if (!lookup.files) {
    FailureScreen(game, kMissingFiles, {});
    return MissingReport(lookup);
  }
  Screen& screen = game.pc.screen;
  screen.SetGraphicsMode();
  if (auto error = screen.LoadPalette(lookup.files->colours)) return Damaged(game, *error);
  if (auto error = screen.LoadScreenImage(lookup.files->picture)) return Damaged(game, *error);
  CaptureBanner(game);
  FillCoordinateTables(game);
  game.MouseOn = game.pc.mouse.MouseReset();
  CaptureSquares(game);
  DrawSquare(game, 5, 6, game.ComputerDiscImage);
  DrawSquare(game, 6, 6, game.PlayerDiscImage);
  DrawSquare(game, 5, 7, game.EmptySquareImage);
  game.pc.clock.WaitSeconds(2);
  OpeningAnimation(game);
  return std::nullopt;
}

}  // namespace velt
