// SPDX-License-Identifier: MIT
#include "narration/narrator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "board/geometry.h"
#include "board/texts.h"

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

void Narrator::say(std::string_view sentence) {
  if (!sentence.empty()) sink_.say(sentence);
}

void Narrator::say_counts() {
  if (!counts_.you || !counts_.computer) return;
  std::string line =
      "You " + std::to_string(*counts_.you) + ", computer " + std::to_string(*counts_.computer);
  if (counts_.move) line += ", move " + std::to_string(*counts_.move);
  line += '.';
  if (line == counts_said_) return;
  counts_said_ = line;
  say(line);
}

void Narrator::refused() {
  attempt_ = false;
  say("Not a legal move.");
}

void Narrator::game_over(std::string_view winner) {
  over_said_ = true;
  std::string line = "Game over: " + std::string(winner);
  if (counts_.you && counts_.computer) {
    const int high = std::max(*counts_.you, *counts_.computer);
    const int low = std::min(*counts_.you, *counts_.computer);
    line += (winner == "a tie" ? ", " : " ") + std::to_string(high) + " to " + std::to_string(low);
  }
  say(line + ".");
}

void Narrator::look(bool tell_move) {
  if (screen_ == nullptr || screen_->mode() != ScreenMode::Graphics) return;
  const BoardView now = ReadBoard(*screen_);
  if (board_ && *board_ == now) return;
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
      if (mover == 'Y') {
        attempt_ = false;
        say("You played " + where + ": " + Discs(turned) + " turned.");
      } else {
        say("The computer played " + where + ": " + Discs(turned) + " turned.");
      }
    }
  }
  board_ = now;
  sink_.board(now);
}

bool Narrator::panel_count(int row, int column, std::string_view text) {
  if (column != kPanelColumn) return false;
  if (row == kYouLabel.row && NumberAfter(text, kYouLabel)) {
    counts_.you = NumberAfter(text, kYouLabel);
  } else if (row == kComLabel.row && NumberAfter(text, kComLabel)) {
    counts_.computer = NumberAfter(text, kComLabel);
    // The counts are written after each side's move: the board then shows what it did.
    look(true);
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
      if (known->shown.text == kNewGameQuestion.text && last_key_ != 'N' && last_key_ != 'n' &&
          !over_said_) {
        const bool tie = counts_.you == counts_.computer;
        game_over(tie ? "a tie" : counts_.you > counts_.computer ? "you won" : "the computer won");
      }
      if (known->answers == "HhTt") over_said_ = false;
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
  const bool places =
      event.kind == InputEvent::Kind::Click ||
      (event.key.ascii == ' ' && event.key.scan == 57 && mouse_ != nullptr && !mouse_->present());
  if (!places || !answers_.empty() || screen_ == nullptr) return;
  attempt_ = true;
  attempt_board_ = board_.value_or(ReadBoard(*screen_));
}

}  // namespace velt
