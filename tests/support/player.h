// SPDX-License-Identifier: MIT
#pragma once
// A scripted player that reads the screen at every input wait and types or clicks the next
// input: the coin call, legal moves (and some refused ones on purpose), the answers to the
// new-game question, and the key that closes the program.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "board/panel.h"
#include "support/table.h"

namespace velt::play {

struct Square {
  int c = 0, r = 0;
  friend bool operator==(const Square&, const Square&) = default;
};

// The player's legal moves, worked out from the screen by the rules of the game.
inline std::vector<Square> LegalMoves(const Game& game) {
  std::vector<Square> moves;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (ReadSquare(game, c, r) < 100) continue;
      bool legal = false;
      for (int dc = -1; dc <= 1 && !legal; ++dc) {
        for (int dr = -1; dr <= 1 && !legal; ++dr) {
          if (dc == 0 && dr == 0) continue;
          int i = c + dc, j = r + dr, run = 0;
          while (i >= 2 && i <= 9 && j >= 2 && j <= 9 && ReadSquare(game, i, j) == kComputerCode) {
            ++run;
            i += dc;
            j += dr;
          }
          legal = run > 0 && i >= 2 && i <= 9 && j >= 2 && j <= 9 &&
                  ReadSquare(game, i, j) == kPlayerCode;
        }
      }
      if (legal) moves.push_back({c, r});
    }
  }
  return moves;
}

class ScriptedPlayer {
 public:
  ScriptedPlayer(Table& table, int games, unsigned seed)
      : t_(table), games_left_(games), rng_(seed) {
    t_.watcher.on_input = [this] { Next(); };
  }

  int finished_games() const { return finished_; }
  int refusals() const { return refusals_; }

 private:
  void Add(const std::string& line) { t_.host.add_script(line + "\n"); }

  void Next() {
    if (t_.pc.screen.mode() == ScreenMode::Text) return Add("key x");
    const std::string screen = ScreenText(t_.pc.screen);
    if (screen.find("<H>EADS OR <T>AILS?") != std::string::npos) {
      return Add(std::uniform_int_distribution<int>(0, 1)(rng_) == 0 ? "key h" : "key T");
    }
    if (screen.find("NEW GAME(Y/N)?") != std::string::npos) return Answer();
    Move();
  }

  void Answer() {
    CheckEnding();
    ++finished_;
    --games_left_;
    Add(games_left_ > 0 ? "key y" : "key n");
  }

  // The panel and the result line agree with the board the game ended on.
  void CheckEnding() {
    EXPECT_EQ(t_.game.GameOver, 1);
    int you = 0, com = 0;
    for (const auto& row : t_.Board()) {
      you += static_cast<int>(std::count(row.begin(), row.end(), 'Y'));
      com += static_cast<int>(std::count(row.begin(), row.end(), 'R'));
    }
    EXPECT_EQ(LastText("5 30 \" YOU:"), "\" YOU: " + PanelNumber(you) + "\"");
    EXPECT_EQ(LastText("6 30 \" COM:"), "\" COM: " + PanelNumber(com) + "\"");
    const std::string row8 = LastText("8 30 \"");
    if (you == 0) {
      EXPECT_EQ(row8, "\"  I WON  \"");
    } else if (com == 0 || (you + com == 64 && you > com)) {
      EXPECT_EQ(row8, "\" YOU WON \"");
    } else if (you + com == 64) {
      EXPECT_EQ(row8, you == com ? "\"TIE GAME \"" : "\"  I WON  \"");
    } else {
      EXPECT_EQ(row8.substr(0, 7), "\"MOVE: ");
    }
  }

  // The quoted text of the last trace line holding `part`.
  std::string LastText(const std::string& part) const {
    const auto lines = t_.Lines(part);
    if (lines.empty()) return "";
    return lines.back().substr(lines.back().find('"'));
  }

  void Move() {
    if (!target_) target_ = Choose();
    if (target_->c == 0) return Add("close");  // a failure is reported; end the run
    if (t_.game.MouseOn != 0) {
      const int x = SquareX(t_.game, target_->c) + 10, y = SquareY(t_.game, target_->r) + 9;
      target_.reset();
      return Add("click " + std::to_string(x) + " " + std::to_string(y));
    }
    if (t_.game.CursorColumn < target_->c) return Add("key right");
    if (t_.game.CursorColumn > target_->c) return Add("key left");
    if (t_.game.CursorRow < target_->r) return Add("key down");
    if (t_.game.CursorRow > target_->r) return Add("key up");
    target_.reset();
    Add("key space");
  }

  // Mostly a legal move; one time in eight any square, which is often refused.
  Square Choose() {
    const auto moves = LegalMoves(t_.game);
    if (moves.empty()) {
      ADD_FAILURE() << "the game waits for a player who cannot move:\n" << ScreenText(t_.pc.screen);
      return Square{};
    }
    if (std::uniform_int_distribution<int>(0, 7)(rng_) == 0) {
      const Square any{std::uniform_int_distribution<int>(2, 9)(rng_),
                       std::uniform_int_distribution<int>(2, 9)(rng_)};
      if (std::find(moves.begin(), moves.end(), any) == moves.end()) ++refusals_;
      return any;
    }
    return moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng_)];
  }

  Table& t_;
  int games_left_;
  std::mt19937 rng_;
  std::optional<Square> target_;
  int finished_ = 0;
  int refusals_ = 0;
};

}  // namespace velt::play
