// SPDX-License-Identifier: MIT
// Whole games told by the narrator: a listener who only hears its sentences can follow the game.
// The listener keeps a board of its own from the moves it hears, by the rules of Reversi, and it
// agrees with every count the narrator reads out and every number of discs it says turned.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "narration/narrator.h"
#include "support/player.h"

namespace velt {
namespace {

using play::ScriptedPlayer;
using play::Table;

class Listener final : public NarrationSink {
 public:
  void say(std::string_view sentence) override {
    const std::string s(sentence);
    said.push_back(s);
    std::smatch m;
    if (s == "Heads or tails? Press H or T.") {
      Reset();
    } else if (std::regex_match(s, m, kMove)) {
      const char colour = m[1] == "You" ? 'Y' : 'R';
      const int square = (m[3].str()[0] - '1') * 8 + (m[2].str()[0] - 'a');
      EXPECT_EQ(Play(square, colour), std::stoi(m[4])) << s;
    } else if (std::regex_match(s, m, kCounts)) {
      EXPECT_EQ(std::count(board_.begin(), board_.end(), 'Y'), std::stoi(m[1])) << s;
      EXPECT_EQ(std::count(board_.begin(), board_.end(), 'R'), std::stoi(m[2])) << s;
    }
  }
  void board(const BoardView& view) override { last_board = view; }

  int Heard(std::string_view prefix) const {
    return static_cast<int>(std::count_if(
        said.begin(), said.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
  }

  std::vector<std::string> said;
  BoardView last_board;

 private:
  void Reset() {
    board_.fill('X');
    board_[27] = board_[36] = 'Y';  // d4, e5
    board_[28] = board_[35] = 'R';  // e4, d5
  }
  // Places a disc and turns what it encloses; returns how many turned.
  int Play(int square, char colour) {
    EXPECT_EQ(board_[static_cast<std::size_t>(square)], 'X');
    board_[static_cast<std::size_t>(square)] = colour;
    int turned = 0;
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) {
        if (dc == 0 && dr == 0) continue;
        std::vector<int> run;
        int c = square % 8 + dc, r = square / 8 + dr;
        while (c >= 0 && c < 8 && r >= 0 && r < 8 && board_[r * 8 + c] != 'X' &&
               board_[r * 8 + c] != colour) {
          run.push_back(r * 8 + c);
          c += dc;
          r += dr;
        }
        if (c < 0 || c >= 8 || r < 0 || r >= 8 || board_[r * 8 + c] != colour) continue;
        for (const int i : run) board_[static_cast<std::size_t>(i)] = colour;
        turned += static_cast<int>(run.size());
      }
    }
    return turned;
  }

  const std::regex kMove{R"((You|The computer) played ([a-h])([1-8]): (\d+) discs? turned\.)"};
  const std::regex kCounts{R"(You (\d+), computer (\d+)(, move \d+)?\.)"};
  std::array<char, 64> board_{};
};

struct Game {
  bool mouse;
  std::int64_t start_time_of_day_s;
  unsigned seed;
};

class NarrationTest : public ::testing::TestWithParam<Game> {};

TEST_P(NarrationTest, AListenerFollowsWholeGamesFromTheWordsAlone) {
  constexpr int kGames = 3;
  Table t("", GetParam().mouse, GetParam().start_time_of_day_s);
  Listener listener;
  Narrator narrator(listener);
  t.pc.watch(narrator);
  narrator.attach(t.pc.screen, t.pc.mouse);
  ScriptedPlayer player(t, kGames, GetParam().seed);
  EXPECT_EQ(t.Play(), 0);
  ASSERT_EQ(player.finished_games(), kGames);
  EXPECT_EQ(listener.Heard("Heads or tails? Press H or T."), kGames);
  EXPECT_EQ(listener.Heard("Game over: "), kGames);
  EXPECT_EQ(listener.Heard("New game? Press Y or N."), kGames);
  // Every square the player tried that was no legal move, and only those, was refused aloud.
  EXPECT_EQ(listener.Heard("Not a legal move"), player.refusals());
  EXPECT_GT(player.refusals(), 0);
  EXPECT_GT(listener.Heard("You played "), 10 * kGames);
  EXPECT_EQ(listener.said.back(), "Press any key to close Velt");
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndMouse, NarrationTest,
                         ::testing::Values(Game{false, 8 * 3600 + 17, 5},
                                           Game{true, 12 * 3600 + 3, 6}),
                         [](const ::testing::TestParamInfo<Game>& game) {
                           return std::string(game.param.mouse ? "Mouse" : "Keyboard");
                         });

}  // namespace
}  // namespace velt
