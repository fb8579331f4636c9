// SPDX-License-Identifier: MIT
// The coin toss that starts every game.

#include <gtest/gtest.h>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

TEST(CoinToss, OtherKeysAreIgnoredUntilHeadsOrTails) {
  Table t("key x\nkey up\nkey enter\nkey y\nkey t\n");
  t.Play();
  EXPECT_EQ(t.Lines("text 23 6 \"<H>EADS OR <T>AILS?\"").size(), 1u);
  const auto first_face = t.Lines("text 23 6 \" ");
  ASSERT_FALSE(first_face.empty());
  EXPECT_EQ(t.Lines("input").size(), 6u);  // five keys, then the turn's wait
  EXPECT_GE(TickOf(first_face[0]), TickOf(t.Lines("key t").at(0)) + 1);
}

// For many start times and both calls: the result is the last face shown, and the timing
// of the throws and the announcement is as the toss plays it.
TEST(CoinToss, ResultFollowsTheLastFaceShown) {
  int player_first = 0, computer_first = 0;
  for (std::int64_t second = 0; second < 8; ++second) {
    for (const char* call : {"h", "T"}) {
      Table t(std::string("key ") + call + "\n", false, 12 * 3600 + 59 * 60 + 55 + second);
      t.Play();
      std::vector<std::string> faces;
      for (const std::string& line : t.Lines("text 23 6 \"")) {
        if (line.find("HEADS") != std::string::npos || line.find("TAILS") != std::string::npos) {
          if (line.find("<H>") == std::string::npos) faces.push_back(line);
        }
      }
      ASSERT_EQ(faces.size(), 17u);
      for (std::size_t i = 1; i < faces.size(); ++i)
        EXPECT_EQ(TickOf(faces[i]) - TickOf(faces[i - 1]), 1);
      const bool heads = faces.back().find("HEADS") != std::string::npos;
      const bool won = heads == (std::string(call) == "h");
      const auto said = t.Lines(won ? "\"  YOU GO FIRST...  \"" : "\"   I GO FIRST...   \"");
      ASSERT_EQ(said.size(), 1u) << second << call;
      EXPECT_EQ(TickOf(t.Lines("tone 800 1").at(0)), TickOf(faces.back()) + 6);
      EXPECT_EQ(TickOf(said[0]), TickOf(faces.back()) + 6 + 18);
      EXPECT_EQ(TickOf(t.Lines("tone 300 0.3").at(4)),
                TickOf(said[0]) + 36);  // after the opening's four
      if (won) {
        ++player_first;
        EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
      } else {
        ++computer_first;  // the computer has opened: five discs, one of them the player's
        EXPECT_EQ(t.game.PlayerCount, 1);
        EXPECT_EQ(t.game.ComputerCount, 4);
      }
      EXPECT_EQ(t.game.ComputerFirst, 0);
    }
  }
  EXPECT_GT(player_first, 0);
  EXPECT_GT(computer_first, 0);
}

TEST(CoinToss, BoxIsRemovedAndThePointerShown) {
  Table t("key h\n", true);
  ASSERT_TRUE(t.StartUp());
  const Image under = t.pc.screen.CaptureBlock(36, 169, 198, 194);
  t.Play();
  EXPECT_EQ(t.pc.screen.CaptureBlock(36, 169, 198, 194), under);
  EXPECT_TRUE(t.pc.mouse.pointer_visible());
  EXPECT_EQ(t.pc.mouse.x(), 62);  // the turn put it on square (2, 2)
  EXPECT_EQ(t.pc.mouse.y(), 22);
}

}  // namespace
}  // namespace velt
