// SPDX-License-Identifier: MIT
#pragma once
// A board set up on a headless screen from a text diagram, with plain square images whose probe
// points read the codes the computer looks for.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "board/geometry.h"
#include "board/state.h"
#include "computer_watch_host.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"

namespace velt::testing {

inline constexpr std::uint8_t kEmptyCode = 120;
inline constexpr std::uint8_t kDimCode = 95;    // open to a diagonal scan, not to a straight one
inline constexpr std::uint8_t kOtherCode = 60;  // neither a disc nor open
inline constexpr std::uint8_t kNewDiscCode = 54;
inline constexpr std::uint8_t kTurningCode = 77;

using Diagram = std::array<std::string_view, 8>;

// The player's discs run to the ring and meet no computer disc: the computer has no move.
inline constexpr Diagram kComputerStuck{
    "CCCC....", "........", "........", "........", "....PPPP", "........", "........", "........",
};

// A 21 x 18 square filled with `code` inside an outline of colour 1.
Image SquareImage(std::uint8_t code);

HeadlessOptions QuietOptions(bool mouse);

class ComputerBoard : public ::testing::Test {
 protected:
  explicit ComputerBoard(bool mouse = false);

  // Rows top to bottom, columns left to right: '.' empty, 'P' player, 'C' computer, 'd' a square
  // that reads 95, 'o' one that reads 60; short rows end in empty squares. Sets the disc counters
  // from what it draws.
  void Draw(const Diagram& diagram);
  void Paint(int c, int r, std::uint8_t code);

  ComputerWatch host;
  Pc pc;
  Game game;
};

}  // namespace velt::testing
