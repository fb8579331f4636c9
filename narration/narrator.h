// SPDX-License-Identifier: MIT
#pragma once
// Tells a player who cannot see the screen what it shows, in words: each text the game writes as
// it would be read aloud, what each move did, and the board as it stands. It watches the run
// from beside it, as the trace does, and reads the board off the screen at the pixel the game
// itself reads; the game never knows it is there.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/run_observer.h"

namespace velt {

// The board as the screen shows it.
struct BoardView {
  // Row by row from a1, the top-left square, to h8: 'Y' the player's disc, 'R' the computer's,
  // 'X' empty, '?' anything else (a disc half turned).
  std::string squares = std::string(64, 'X');
  int box = -1;  // the square (0 to 63) the keyboard's box outlines; -1 for none

  friend bool operator==(const BoardView&, const BoardView&) = default;
};

// Reads the board off the screen: each square at its probe point, the box by its outline.
BoardView ReadBoard(const Screen& screen);
// "a1" for square 0, "h8" for 63.
std::string SquareName(int square);

// Where the narrator's words go: the page's live region and grid, or a speech synthesiser.
class NarrationSink {
 public:
  virtual void say(std::string_view sentence) = 0;
  // The board changed (or is told for the first time).
  virtual void board(const BoardView& board) = 0;

 protected:
  ~NarrationSink() = default;
};

class Narrator final : public RunObserver {
 public:
  explicit Narrator(NarrationSink& sink) : sink_(sink) {}
  void attach(const Screen& screen, const Mouse& mouse) {
    screen_ = &screen;
    mouse_ = &mouse;
  }

  void on_text(TextWriter writer, int row, int column, std::string_view text) override;
  void on_sound(const Sound& sound, double ticks) override;
  void on_input_wait() override;
  void on_input(const InputEvent& event, std::int64_t at_ns) override;

 private:
  // The panel's counts, as last written there.
  struct Counts {
    std::optional<int> you, computer, move;
  };

  void say(std::string_view sentence);
  // Says the counts when they differ from the ones said last.
  void say_counts();
  bool panel_count(int row, int column, std::string_view text);
  // Reads the board; a single new disc since the last look is a move, told with its turns.
  void look(bool tell_move);
  void refused();
  void game_over(std::string_view winner);

  NarrationSink& sink_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  std::optional<BoardView> board_;
  Counts counts_;
  std::string counts_said_;
  // The player tried a move at the board (a click, or space without a mouse) that neither
  // turned discs nor was refused aloud yet.
  bool attempt_ = false;
  BoardView attempt_board_;
  // The keys that answer the question open, none at the board.
  std::string_view answers_;
  char last_key_ = 0;
  bool over_said_ = false;
};

}  // namespace velt
