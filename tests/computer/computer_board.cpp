// SPDX-License-Identifier: MIT
#include "computer_board.h"

#include <vector>

namespace velt::testing {

// Builds plain pictures and paints text diagrams with them on a headless screen, so tests can
// state a position as eight short strings. The inside of a picture carries the code that is read
// back, while its outline has colour 1. That keeps the corner pixel free to show the travelling
// box: with the code there, each computer's disc would look boxed.
Image SquareImage(std::uint8_t code) {
  constexpr int kWidth = 21;
  constexpr int kHeight = 18;
  std::vector<std::uint8_t> pixels(kWidth * kHeight, code);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) {
        pixels[static_cast<std::size_t>(y * kWidth + x)] = 1;
      }
    }
  }
  return Image(kWidth, kHeight, std::move(pixels));
}

HeadlessOptions QuietOptions(bool mouse) {
  HeadlessOptions options;
  options.mouse = mouse;
  return options;
}

// Host, PC and game are built in that order, each from the one before, and tracing starts before
// anything is drawn. The panel frame has to follow the full-screen fill, which would cover it.
ComputerBoard::ComputerBoard(bool mouse) : host(QuietOptions(mouse)), pc(host.watching), game(pc) {
  host.Trace(pc);
  pc.screen.SetGraphicsMode();
  FillCoordinateTables(game);
  // The ring and everything around the board read as open.
  pc.screen.FillRect(0, 0, 319, 199, kEmptyCode);
  // The score panel's border keeps the pass message's flood fill off the board.
  pc.screen.DrawFrame(228, 22, 312, 69, 250);
  game.EmptySquareImage = SquareImage(kEmptyCode);
  game.PlayerDiscImage = SquareImage(kPlayerCode);
  game.ComputerDiscImage = SquareImage(kComputerCode);
  // Both new-disc pictures share one code, so a test cannot tell from it whose disc was placed.
  game.ComputerNewDiscImage = SquareImage(kNewDiscCode);
  game.PlayerNewDiscImage = SquareImage(kNewDiscCode);
  game.TurningDiscImage = SquareImage(kTurningCode);
  if (mouse) game.MouseOn = pc.mouse.MouseReset();
}

// Does not touch the disc counters; a test that depends on them has to set them itself.
void ComputerBoard::Paint(int c, int r, std::uint8_t code) {
  DrawSquare(game, c, r, SquareImage(code));
}

void ComputerBoard::Draw(const Diagram& diagram) {
  // Counting starts again here, so a test can draw several diagrams in turn. Empty squares are
  // painted too, which wipes the previous one.
  game.PlayerCount = 0;
  game.ComputerCount = 0;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      const std::string_view row = diagram[static_cast<std::size_t>(r - 2)];
      const auto column = static_cast<std::size_t>(c - 2);
      // The length check keeps a short row from being read past its end: in a row of five letters,
      // columns 7 to 9 become empty.
      switch (column < row.size() ? row[column] : '.') {
        case 'P':
          Paint(c, r, kPlayerCode);
          ++game.PlayerCount;
          break;
        case 'C':
          Paint(c, r, kComputerCode);
          ++game.ComputerCount;
          break;
        case 'd':
          Paint(c, r, kDimCode);
          break;
        case 'o':
          Paint(c, r, kOtherCode);
          break;
        default:
          Paint(c, r, kEmptyCode);
          break;
      }
    }
  }
}

}  // namespace velt::testing
