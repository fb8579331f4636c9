// SPDX-License-Identifier: MIT
#include "narration/narrator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "board/geometry.h"
#include "board/texts.h"
#include "input/cursor.h"
#include "narration/board_words.h"

namespace velt {

namespace {

// What a text the game writes means to a listener.
enum class Meaning {
  Say,       // read out as `words`
  Silent,    // part of another line, or a flicker
  Question,  // read out; the keys in `answers` close it
  Refusal,   // the player's move turned nothing
  Result,    // the end of the game: `words` names the winner
};

struct Known {
  ShownText shown;
  Meaning meaning;
  std::string_view words;
  std::string_view answers = {};
};

// Every text of the game's with words of its own; any other is read as it stands.
constexpr std::array<Known, 22> kKnown{{
    {kHeadsOrTails, Meaning::Question, "Heads or tails? Press H or T.", "HhTt"},
    {kHeadsThrown, Meaning::Silent, ""},
    {kTailsThrown, Meaning::Silent, ""},
    {kYouGoFirst, Meaning::Say, "You go first."},
    {kIGoFirst, Meaning::Say, "The computer goes first."},
    {kNewGameQuestion, Meaning::Question, "New game? Press Y or N.", "YyNn"},
    {kQuitQuestion, Meaning::Question, "Quit the game? Press Y or N.", "YyNn"},
    {kSoundIsOff, Meaning::Say, "Sound is off."},
    {kSoundIsOn, Meaning::Say, "Sound is on."},
    {kNotA, Meaning::Refusal, "Not a legal move: no disc would turn."},
    {kValid, Meaning::Silent, ""},
    {kMove, Meaning::Silent, ""},
    {kNoMove, Meaning::Silent, ""},
    {kAvailable, Meaning::Silent, ""},
    {kForYou, Meaning::Say, "No move available for you."},
    {kForMe, Meaning::Say, "No move available for the computer."},
    {kIWill, Meaning::Silent, ""},
    {kIGoAgain, Meaning::Say, "The computer goes again."},
    {kYouGoAgain, Meaning::Say, "You go again."},
    {kTieGame, Meaning::Result, "a tie"},
    {kYouWon, Meaning::Result, "you won"},
    {kIWon, Meaning::Result, "the computer won"},
}};

bool Is(const Known& known, const ShownText& shown) {
  return known.shown.row == shown.row && known.shown.column == shown.column &&
         known.shown.text == shown.text;
}

// The text with its runs of spaces made one, and none at either end.
std::string Collapsed(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    if (ch == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += ch;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The number after a panel label such as " YOU:", or none.
std::optional<int> NumberAfter(std::string_view text, const ShownText& shown) {
  // The label without its last blank: the number's sign takes that place when it is negative.
  const std::string_view label = shown.text.substr(0, shown.text.size() - 1);
  if (text.substr(0, label.size()) != label) return std::nullopt;
  std::string_view rest = text.substr(label.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  return value;
}

std::string Discs(int n) {
  return std::to_string(n) + (n == 1 ? " disc" : " discs");
}

bool IsDisc(char square) {
  return square == 'Y' || square == 'R';
}

// The start of every game: d4 and e5 the player's, e4 and d5 the computer's.
std::string StartSquares() {
  std::string squares(64, 'X');
  squares[27] = squares[36] = 'Y';
  squares[28] = squares[35] = 'R';
  return squares;
}

// The board square (0 to 63) under the mouse driver's position, or -1.
int SquareUnder(const Mouse& mouse) {
  const int x = DriverToPixelX(mouse.x()), y = mouse.y();
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (SquareLeft(c) < x && x < SquareLeft(c + 1) && SquareTop(r) < y && y < SquareTop(r + 1)) {
        return (r - 2) * 8 + (c - 2);
      }
    }
  }
  return -1;
}

}  // namespace

BoardView ReadBoard(const Screen& screen) {
  BoardView view;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      const int square = (r - 2) * 8 + (c - 2);
      const char letter = SquareLetter(screen.ReadPixel(ProbeX(c), ProbeY(r)));
      view.squares[static_cast<std::size_t>(square)] = letter != 0 ? letter : '?';
      if (screen.ReadPixel(SquareLeft(c), SquareTop(r)) == kCursorColour &&
          screen.ReadPixel(SquareLeft(c + 1) - 1, SquareTop(r + 1) - 1) == kCursorColour) {
        view.box = square;
      }
    }
  }
  return view;
}

std::string SquareName(int square) {
  return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

std::optional<Question> QuestionForKey(std::string_view code) {
  static constexpr std::array<std::pair<std::string_view, Question>, 6> kKeys{{
      {"KeyI", Question::Score},
      {"KeyW", Question::Board},
      {"KeyR", Question::Row},
      {"KeyV", Question::Column},
      {"KeyM", Question::Moves},
      {"KeyP", Question::Repeat},
  }};
  for (const auto& [key, question] : kKeys) {
    if (key == code) return question;
  }
  return std::nullopt;
}

void Narrator::say(std::string_view sentence) {
  if (sentence.empty()) return;
  last_said_ = sentence;
  sink_.say(sentence);
  tell_status();
}

void Narrator::tell_status() {
  constexpr std::string_view kNone = "No board is shown.";
  Answers now;
  now.score = score();
  now.moves = board_ ? MovesWords(*board_) : std::string(kNone);
  for (int i = 0; i < 8; ++i) {
    now.rows[static_cast<std::size_t>(i)] = board_ ? RowWords(*board_, i) : std::string(kNone);
    now.columns[static_cast<std::size_t>(i)] =
        board_ ? ColumnWords(*board_, i) : std::string(kNone);
  }
  if (now == told_answers_) return;
  told_answers_ = now;
  sink_.answers(now);
}

void Narrator::say_counts(bool with_move) {
  if (!counts_.you || !counts_.computer) return;
  std::string line =
      "You " + std::to_string(*counts_.you) + ", computer " + std::to_string(*counts_.computer);
  if (counts_.move && with_move) line += ", move " + std::to_string(*counts_.move);
  line += '.';
  if (line == counts_said_) return;
  counts_said_ = line;
  say(line);
}

std::string Narrator::score() const {
  std::string line;
  const auto first = [&line](std::string_view words) {
    if (line.empty()) return "T" + std::string(words.substr(1));
    return line + std::string(words);
  };
  if (counts_.you && counts_.computer) {
    line =
        "You " + std::to_string(*counts_.you) + ", computer " + std::to_string(*counts_.computer);
    if (counts_.move) line += ", move " + std::to_string(*counts_.move);
    line += "; ";
  }
  switch (turn_) {
    case Turn::Toss:
      return first("the coin toss.");
    case Turn::Player:
      return line.empty() ? "Your turn." : line + "your turn.";
    case Turn::Computer:
      return first("the computer's turn.");
    case Turn::Over:
      return first("the game is over.");
    case Turn::None:
      break;
  }
  return line.empty() ? "No game yet." : line.substr(0, line.size() - 2) + ".";
}

void Narrator::ask(Question question) {
  const bool shown = board_.has_value();
  const int focus = !shown ? -1 : board_->box >= 0 ? board_->box : pointer_;
  std::string answer;
  switch (question) {
    case Question::Score:
      answer = score();
      break;
    case Question::Board:
      answer = shown ? BoardWords(*board_) : "No board is shown.";
      break;
    case Question::Row:
    case Question::Column:
      if (focus < 0) {
        answer = shown ? "No square is chosen." : "No board is shown.";
      } else {
        answer = question == Question::Row ? RowWords(*board_, focus / 8)
                                           : ColumnWords(*board_, focus % 8);
      }
      break;
    case Question::Moves:
      answer = shown ? MovesWords(*board_) : "No board is shown.";
      break;
    case Question::Repeat:
      answer = last_said_.empty() ? "Nothing has been said yet." : last_said_;
      break;
  }
  sink_.say(answer);
}

void Narrator::tell_review(const BoardView& now) {
  if (now.squares == StartSquares()) {
    say("Showing the start of the game.");
    return;
  }
  for (std::size_t i = told_.size(); i-- > 0;) {
    if (told_[i].squares != now.squares) continue;
    say("Showing move " + std::to_string(i + 1) + ": " +
        (told_[i].mover == 'Y' ? "you" : "the computer") + " played " +
        SquareName(told_[i].square) + ".");
    return;
  }
  say("Showing an earlier board.");
}

void Narrator::tell_pointer() {
  if (mouse_ == nullptr || !mouse_->pointer_visible() || !board_) return;
  const int square = SquareUnder(*mouse_);
  if (square == pointer_) return;
  pointer_ = square;
  sink_.pointer(*board_, square);
}

void Narrator::refused() {
  attempt_ = false;
  say("Not a legal move.");
}

void Narrator::game_over(std::string_view winner) {
  over_said_ = true;
  // A game ends before the board is full when neither side can move: the last words were
  // that one side goes again.
  if ((turn_ == Turn::Player || turn_ == Turn::Computer) && counts_.you && counts_.computer &&
      *counts_.you + *counts_.computer < 64) {
    say(turn_ == Turn::Computer ? "The computer cannot move either." : "You cannot move either.");
  }
  turn_ = Turn::Over;
  std::string line = "Game over: " + std::string(winner);
  if (counts_.you && counts_.computer) {
    const int high = std::max(*counts_.you, *counts_.computer);
    const int low = std::min(*counts_.you, *counts_.computer);
    line += (winner == "a tie" ? ", " : " ") + std::to_string(high) + " to " + std::to_string(low);
  }
  say(line + ".");
}

char Narrator::look(bool tell_move) {
  if (screen_ == nullptr || screen_->mode() != ScreenMode::Graphics) return 0;
  const BoardView now = ReadBoard(*screen_);
  if (board_ && *board_ == now) return 0;
  char moved = 0;
  if (board_ && board_->squares != now.squares && (last_key_ == '+' || last_key_ == '-')) {
    tell_review(now);
  }
  // A move is one new disc, and discs turned to its colour; anything else (a new game, a step
  // through the history) shows another position and is no move.
  if (tell_move && board_ && last_key_ != '+' && last_key_ != '-') {
    std::vector<int> placed;
    int turned = 0;
    bool other = false;
    for (int i = 0; i < 64; ++i) {
      const char was = board_->squares[static_cast<std::size_t>(i)];
      const char is = now.squares[static_cast<std::size_t>(i)];
      if (was == is) continue;
      if (was == 'X' && IsDisc(is)) {
        placed.push_back(i);
      } else if (IsDisc(was) && IsDisc(is)) {
        ++turned;
      } else {
        other = true;
      }
    }
    if (placed.size() == 1 && !other) {
      const char mover = now.squares[static_cast<std::size_t>(placed[0])];
      const std::string where = SquareName(placed[0]);
      told_.push_back({now.squares, mover, placed[0]});
      moved = mover;
      if (mover == 'Y') {
        attempt_ = false;
        turn_ = Turn::Computer;
        say("You played " + where + ": " + Discs(turned) + " turned.");
      } else {
        turn_ = Turn::Player;
        busy_said_ = false;
        say("The computer played " + where + ": " + Discs(turned) + " turned.");
      }
    }
  }
  board_ = now;
  sink_.board(now);
  tell_status();
  return moved;
}

bool Narrator::panel_count(int row, int column, std::string_view text) {
  if (column != kPanelColumn) return false;
  if (row == kYouLabel.row && NumberAfter(text, kYouLabel)) {
    counts_.you = NumberAfter(text, kYouLabel);
  } else if (row == kComLabel.row && NumberAfter(text, kComLabel)) {
    counts_.computer = NumberAfter(text, kComLabel);
    // The counts are written after each side's move: the board then shows what it did. The
    // player's move is followed by the computer's at once: its counts are said now.
    if (look(true) == 'Y') say_counts(false);
  } else if (row == kMoveLabel.row && NumberAfter(text, kMoveLabel)) {
    counts_.move = NumberAfter(text, kMoveLabel);
  } else {
    return false;
  }
  return true;
}

void Narrator::on_text(TextWriter writer, int row, int column, std::string_view text) {
  if (screen_ != nullptr && screen_->mode() == ScreenMode::Text) {
    // The text screen: the closing words, or why the game cannot start. Its frame is no words.
    answers_ = {};
    if (board_) {
      board_.reset();
      sink_.board(kNoBoard);
      tell_status();
    }
    if (writer != TextWriter::WriteAttrText) say(Collapsed(text));
    return;
  }
  if (panel_count(row, column, text)) return;
  const auto known = std::find_if(kKnown.begin(), kKnown.end(), [&](const Known& k) {
    return k.shown.row == row && k.shown.column == column && k.shown.text == text;
  });
  if (known == kKnown.end()) {
    const std::string words = Collapsed(text);
    if (!words.empty()) {
      say_counts();
      say(words);
    }
    return;
  }
  if (known->meaning == Meaning::Silent) return;
  say_counts();
  switch (known->meaning) {
    case Meaning::Question:
      // A new game's question comes unasked when a game is over.
      if (Is(*known, kNewGameQuestion) && last_key_ != 'N' && last_key_ != 'n' && !over_said_) {
        const bool tie = counts_.you == counts_.computer;
        game_over(tie ? "a tie" : counts_.you > counts_.computer ? "you won" : "the computer won");
      }
      if (known->answers == "HhTt") {
        over_said_ = false;
        turn_ = Turn::Toss;
        told_.clear();
      }
      answers_ = known->answers;
      attempt_ = false;
      say(known->words);
      break;
    case Meaning::Refusal:
      attempt_ = false;
      say(known->words);
      break;
    case Meaning::Result:
      game_over(known->words);
      break;
    default:
      // Whose turn it is after the coin toss and after a pass.
      if (Is(*known, kYouGoFirst) || Is(*known, kForMe) || Is(*known, kYouGoAgain)) {
        turn_ = Turn::Player;
        busy_said_ = false;
      } else if (Is(*known, kIGoFirst) || Is(*known, kForYou) || Is(*known, kIGoAgain)) {
        turn_ = Turn::Computer;
      }
      say(known->words);
      break;
  }
}

void Narrator::on_sound(const Sound& sound, double) {
  if (sound.kind == Sound::Kind::Bell && attempt_) refused();
}

void Narrator::on_input_wait() {
  if (screen_ == nullptr || screen_->mode() != ScreenMode::Graphics) return;
  look(false);
  if (attempt_) {
    // Refused without a bell (the sound is off), unless the board changed meanwhile: then the
    // attempt came early, while the computer moved, and the game takes it now.
    if (board_ && board_->squares == attempt_board_.squares) {
      refused();
    } else if (board_) {
      attempt_board_ = *board_;
    }
  }
  say_counts();
  tell_pointer();
}

void Narrator::on_input(const InputEvent& event, std::int64_t) {
  if (event.kind == InputEvent::Kind::Move || !event.is_input()) return;
  if (event.kind == InputEvent::Kind::Key) {
    last_key_ = static_cast<char>(event.key.ascii);
    if (!answers_.empty()) {
      if (last_key_ != 0 && answers_.find(last_key_) != std::string_view::npos) answers_ = {};
      return;
    }
  } else {
    last_key_ = 0;
  }
  // The game takes no input while the computer moves: the player hears why, once a move.
  if (turn_ == Turn::Computer && answers_.empty() && !busy_said_) {
    busy_said_ = true;
    say("The computer is moving.");
  }
  const bool places =
      event.kind == InputEvent::Kind::Click ||
      (event.key.ascii == ' ' && event.key.scan == 57 && mouse_ != nullptr && !mouse_->present());
  if (!places || !answers_.empty() || screen_ == nullptr) return;
  attempt_ = true;
  attempt_board_ = board_.value_or(ReadBoard(*screen_));
}

}  // namespace velt
