// SPDX-License-Identifier: MIT
// The new-game and quit questions, the sound switch, and the closing screen.

#include <gtest/gtest.h>

#include <optional>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// Starts a turn on the start position, remembering the picture at the first input wait.
struct Session {
  explicit Session(const std::string& script) : t(script) {
    t.watcher.on_input = [this] {
      if (!first_wait) first_wait = t.pc.screen.frame();
    };
  }
  int Play() {
    EXPECT_TRUE(t.StartUp());
    return t.Run(Step::TurnStart);
  }
  Table t;
  std::optional<FrameBuffer> first_wait;
};

TEST(Prompts, AnsweringNoLeavesTheBoardPixelsAsBefore) {
  for (const char* question : {"key n", "key Q"}) {
    // Keys other than y and n are ignored while the box is up.
    Session s(std::string(question) + "\nkey x\nkey enter\nkey up\nkey N\n");
    s.Play();
    const char* text =
        question[4] == 'n' ? "text 7 8 \"NEW GAME(Y/N)? \"" : "text 7 8 \"QUIT GAME(Y/N)?\"";
    EXPECT_EQ(s.t.Lines(text).size(), 1u);
    EXPECT_EQ(s.t.pc.screen.frame().pixels, s.first_wait->pixels) << question;
    EXPECT_EQ(s.t.Lines("text 5 30 \" YOU:").size(), 1u) << "back to the input wait, no new turn";
    EXPECT_EQ(s.t.Lines("input").size(), 6u);
  }
}

TEST(Prompts, NewGameStartsOverFromTheCoinToss) {
  Session s(
      "key right\nkey right\nkey right\nkey right\nkey right\nkey down\nkey down\n"
      "key down\nkey space\nkey n\nkey y\n");
  s.Play();
  EXPECT_EQ(s.t.Lines("text 23 6 \"<H>EADS OR <T>AILS?\"").size(), 1u);
  EXPECT_EQ(TakeSnapshot(s.t.game), InitialSnapshot);
  EXPECT_EQ(s.t.game.MoveNumber, 0);
  EXPECT_EQ(s.t.game.LastStoredMove, 0);
  for (const std::string& entry : s.t.game.MoveHistory) EXPECT_TRUE(entry.empty());
}

TEST(Prompts, SoundSwitchSilencesEverythingButKeepsTheWaits) {
  // Off, a move in silence, a new game with a silent toss, then on again.
  Session s(
      "key s\nwait 10\nkey q\nkey right\nkey right\nkey right\nkey right\nkey right\n"
      "key down\nkey down\nkey down\nkey space\nkey n\nkey y\nkey h\nkey s\n");
  const std::size_t before = s.t.Mark();
  s.Play();
  const auto off = s.t.Lines("text 7 8 \" SOUND IS OFF  \"", before);
  const auto on = s.t.Lines("text 7 8 \"  SOUND IS ON  \"", before);
  ASSERT_EQ(off.size(), 1u);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_TRUE(s.t.Lines("QUIT GAME", before).empty())
      << "a key typed during the message is dropped";
  std::size_t i = 0;
  const auto& trace = s.t.trace.lines();
  while (trace[i] != off[0]) ++i;
  for (; trace[i] != on[0]; ++i) {
    EXPECT_EQ(trace[i].find("tone"), std::string::npos) << trace[i];
    EXPECT_EQ(trace[i].find("bell"), std::string::npos) << trace[i];
  }
  EXPECT_EQ(s.t.Lines("YOU GO FIRST").size() + s.t.Lines("I GO FIRST").size(), 1u);
  const auto confirm = s.t.Lines("tone 200 0.3", i);
  ASSERT_EQ(confirm.size(), 1u);
  EXPECT_EQ(TickOf(confirm[0]), TickOf(on[0]) + 36);
  EXPECT_EQ(s.t.game.SoundOff, 0);
}

// The same closing screen whether the player quits or declines a new game after the end.
TEST(Leaving, ClosingScreenAfterQuitAndAfterTheEnd) {
  Session quit("key q\nkey y\n");
  quit.Play();
  Session ended("key n\n");
  ASSERT_TRUE(ended.t.StartUp());
  ended.t.SetBoard({"YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "YYYYYYYY", "RRRRRRRR", "RRRRRRRR",
                    "RRRRRRRR", "RRRRRRRR"});
  ended.t.Run(Step::TurnStart);
  ASSERT_EQ(quit.t.pc.screen.mode(), ScreenMode::Text);
  EXPECT_EQ(quit.t.pc.screen.text(), ended.t.pc.screen.text());
  const TextMemory& cells = quit.t.pc.screen.text();
  auto at = [&](int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)];
  };
  EXPECT_EQ(at(2, 2).character, 201);
  EXPECT_EQ(at(24, 78).character, 188);
  EXPECT_EQ(at(1, 1).attribute, 0x17);  // light grey on blue around the window
  EXPECT_EQ(at(12, 40).attribute, 0x70);
  const auto prompt = quit.t.Lines("printat 24 10 ");
  ASSERT_EQ(prompt.size(), 1u);
  const std::size_t length = prompt[0].size() - prompt[0].find('"') - 2;
  EXPECT_LE(10 + length - 1, 77u);
  for (const std::string& line : quit.t.Lines("printat")) {
    const int row = std::stoi(line.substr(15));
    if (row == 24) continue;
    EXPECT_GE(row, 3);
    EXPECT_LE(row, 23);
  }
}

TEST(Leaving, KeysBeforeThePromptDoNotEndItAndTheLastKeyClears) {
  Session early("key q\nkey y\nwait 1\nkey z\n");
  early.Play();
  EXPECT_EQ(early.t.Lines("printat 24 10").size(), 1u);
  EXPECT_EQ(early.t.Lines("input").back(), early.t.trace.lines()[early.t.trace.lines().size() - 2]);
  EXPECT_NE(early.t.pc.screen.text()[81].character, ' ');  // still showing the window

  Session done("key q\nkey y\nkey z\n");
  EXPECT_EQ(done.Play(), 0);
  for (const TextCell& cell : done.t.pc.screen.text()) {
    ASSERT_EQ(cell.character, ' ');
    ASSERT_EQ(cell.attribute, 0x07);
  }
}

}  // namespace
}  // namespace velt
