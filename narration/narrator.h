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
#include <vector>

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

// No board on the screen (before the game draws one, and on the text screen): no squares.
inline const BoardView kNoBoard{.squares = {}, .box = -1};

// Reads the board off the screen: each square at its probe point, the box by its outline.
BoardView ReadBoard(const Screen& screen);
// "a1" for square 0, "h8" for 63.
std::string SquareName(int square);

// The answers to a player's questions as they stand, for a sink that answers them itself (the
// page's grid, whose own focus picks the row and the column).
struct Answers {
  std::string score, moves;
  std::array<std::string, 8> rows, columns;  // row 1 (the top) down, column a on

  friend bool operator==(const Answers&, const Answers&) = default;
};

// Where the narrator's words go: the page's live region and grid, or a speech synthesiser.
class NarrationSink {
 public:
  virtual void say(std::string_view sentence) = 0;
  // The board changed (or is told for the first time); kNoBoard when the screen shows none.
  virtual void board(const BoardView& board) = 0;
  // The pointer came to rest on another square (0 to 63; -1 off the board), with a mouse.
  virtual void pointer(const BoardView& board, int square) { (void)board, (void)square; }
  // The answers to the player's questions changed.
  virtual void answers(const Answers& answers) { (void)answers; }

 protected:
  ~NarrationSink() = default;
};

// What a player can ask for at any time, on keys of their own that the game never gets.
enum class Question {
  Score,   // the counts, the move and whose turn it is
  Board,   // all eight rows
  Row,     // the row of the box's square (or the pointer's)
  Column,  // its column
  Moves,   // the squares the player could play
  Repeat,  // the last sentence again
};
// The question a key asks, by its KeyboardEvent.code name ("KeyI"), with no Ctrl or Alt held;
// none for a key that is not one of them. I score, W the whole board, R row, V column, M the
// moves, P the last sentence again: none of them is a key of the game's.
std::optional<Question> QuestionForKey(std::string_view code);

class Narrator final : public RunObserver {
 public:
  explicit Narrator(NarrationSink& sink) : sink_(sink) {}
  // The screen shows no board until the game draws it: a sink still showing a last game's
  // board hears that it is gone.
  void attach(const Screen& screen, const Mouse& mouse) {
    screen_ = &screen;
    mouse_ = &mouse;
    sink_.board(kNoBoard);
  }
  // Says the answer to the player's question.
  void ask(Question question);

  void on_text(TextWriter writer, int row, int column, std::string_view text) override;
  void on_sound(const Sound& sound, double ticks) override;
  void on_input_wait() override;
  void on_input(const InputEvent& event, std::int64_t at_ns) override;

 private:
  // The panel's counts, as last written there.
  struct Counts {
    std::optional<int> you, computer, move;
  };
  enum class Turn { None, Toss, Player, Computer, Over };
  // A move as it was told: the board it left, who made it and where.
  struct Told {
    std::string squares;
    char mover;
    int square;
  };

  void say(std::string_view sentence);
  // Says the counts when they differ from the ones said last; the move's number only with
  // `with_move` (it is written after the counts, once both sides have moved).
  void say_counts(bool with_move = true);
  std::string score() const;
  // Tells the move the board shows now, after a step through the game with + or -.
  void tell_review(const BoardView& now);
  void tell_pointer();
  // Tells the sink the answers to the player's questions when they changed.
  void tell_status();
  bool panel_count(int row, int column, std::string_view text);
  // Reads the board; a single new disc since the last look is a move, told with its turns.
  // Returns who made it ('Y' or 'R'), or 0 for none.
  char look(bool tell_move);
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
  Turn turn_ = Turn::None;
  // A key or a click while the computer moved was told once.
  bool busy_said_ = false;
  std::vector<Told> told_;
  std::string last_said_;
  Answers told_answers_;
  int pointer_ = -1;
};

}  // namespace velt
