// SPDX-License-Identifier: MIT
// How games end: a full board with each result, a side wiped out, and passing.

#include <gtest/gtest.h>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// `you` player's discs first, then `com` computer's discs, row by row; the rest empty.
std::array<std::string_view, 8> Filled(int you, int com, std::array<std::string, 8>& rows) {
  std::array<std::string_view, 8> view;
  for (int i = 0; i < 64; ++i) {
    rows[static_cast<std::size_t>(i / 8)] += i < you ? 'Y' : i < you + com ? 'R' : '.';
  }
  for (std::size_t r = 0; r < 8; ++r) view[r] = rows[r];
  return view;
}

std::string LastOf(const Table& t, const std::string& part) {
  const auto lines = t.Lines(part);
  return lines.empty() ? "" : lines.back().substr(7);
}

TEST(Endings, EachResultLineAndTheZeroDiscRule) {
  struct Case {
    int you, com;
    const char* result;
  };
  const Case cases[] = {
      {32, 32, "TIE GAME "}, {40, 24, " YOU WON "}, {20, 44, "  I WON  "},
      {10, 0, " YOU WON "},  {0, 12, "  I WON  "},
  };
  for (const Case& k : cases) {
    Table t("key n\nkey x\n");
    ASSERT_TRUE(t.StartUp());
    std::array<std::string, 8> rows;
    t.SetBoard(Filled(k.you, k.com, rows));
    const std::size_t mark = t.Mark();
    EXPECT_EQ(t.Run(Step::TurnStart), 0);
    const std::string shown = std::to_string(k.you);
    EXPECT_EQ(t.Lines("text 5 30 \" YOU:  " + std::to_string(k.you) + "\"", mark).size(), 1u);
    EXPECT_EQ(t.Lines("text 6 30 \" COM:  " + std::to_string(k.com) + "\"", mark).size(), 1u);
    const auto result = t.Lines(std::string("text 8 30 \"") + k.result + "\"", mark);
    ASSERT_EQ(result.size(), 1u) << k.you << "/" << k.com;
    const auto bell = t.Lines("bell", mark);
    ASSERT_EQ(bell.size(), 1u);
    // Two seconds after the bell has rung (under 4 ticks).
    const long gap = TickOf(t.Lines("NEW GAME(Y/N)?", mark).at(0)) - TickOf(bell[0]);
    EXPECT_GE(gap, 36);
    EXPECT_LE(gap, 40);
    EXPECT_EQ(t.pc.screen.mode(), ScreenMode::Text);  // declining after the end leaves
    EXPECT_EQ(t.Lines("printat 24 10", mark).size(), 1u);
  }
}

TEST(Endings, EndBannerIsDrawnOnePixelAboveWhereItWasCut) {
  Table t("key y\n");
  ASSERT_TRUE(t.StartUp());
  std::array<std::string, 8> rows;
  t.SetBoard(Filled(33, 31, rows));
  Image at_question;
  t.watcher.on_input = [&] {
    if (at_question.empty()) at_question = t.pc.screen.CaptureBlock(39, 174, 194, 197);
  };
  t.Run(Step::TurnStart);
  EXPECT_EQ(at_question, t.game.EndBannerImage);
  // After "Y" the new game lays the tiles again, from y 174; the toss box covers their middle.
  for (int y = 174; y <= 198; ++y) {
    for (int x = 196; x <= 206; ++x) {
      ASSERT_EQ(t.pc.screen.ReadPixel(x, y), t.game.BannerTileImage.at(x - 171, y - 174))
          << x << "," << y;
    }
  }
  EXPECT_EQ(t.game.GameOver, 0);
  EXPECT_EQ(t.game.MoveNumber, 0);
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
}

TEST(Endings, NeitherSideCanMoveEndsWithoutAResultLine) {
  Table t;
  ASSERT_TRUE(t.StartUp());
  t.SetBoard({"Y.......", "........", "........", "........", "........", "........", "........",
              ".......R"});
  t.Run(Step::TurnStart);
  EXPECT_EQ(t.Lines("\"FOR YOU..\"").size(), 1u);
  EXPECT_TRUE(t.Lines("FOR ME").empty());
  EXPECT_EQ(LastOf(t, "text 8 30"), "text 8 30 \"MOVE:  1\"");
  EXPECT_EQ(t.Lines("text 7 8 \"NEW GAME(Y/N)? \"").size(), 1u);
  EXPECT_EQ(t.game.PlayerPassed, 1);
  EXPECT_EQ(t.game.ComputerPassed, 1);
}

// The computer cannot answer; the player, stuck right after, ends the game with no second message.
TEST(Endings, ComputerPassesThenThePlayerIsStuck) {
  Table t("key right\nkey right\nkey space\n");
  ASSERT_TRUE(t.StartUp());
  t.SetBoard({"YR......", "........", "........", "........", "........", "........", "........",
              ".......R"});
  t.Run(Step::TurnStart);
  EXPECT_EQ(t.Lines("\"FOR ME...\"").size(), 1u);
  EXPECT_EQ(t.Lines("\"GO AGAIN\"").size(), 1u);
  EXPECT_TRUE(t.Lines("FOR YOU").empty());
  EXPECT_EQ(t.Board()[0], "YYY.....");
  EXPECT_EQ(t.Lines("text 7 8 \"NEW GAME(Y/N)? \"").size(), 1u);
}

// The player is stuck, the computer moves again at once, and the player then has a move.
TEST(Endings, PlayerPassesAndTheComputerGoesAgain) {
  Table t;
  ASSERT_TRUE(t.StartUp());
  t.SetBoard({"..Y.....", "RY......", "........", "........", "........", "........", "........",
              "........"});
  t.Run(Step::TurnStart);
  const auto pass = t.Lines("\"FOR YOU..\"");
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_EQ(t.Lines("\"I WILL  \"").size(), 1u);
  EXPECT_EQ(t.Lines("input").size(), 1u);  // no input was asked for before the computer moved
  EXPECT_EQ(t.Board()[1], "RRR.....");
  EXPECT_EQ(t.game.PlayerPassed, 0);
}

}  // namespace
}  // namespace velt
