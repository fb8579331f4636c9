// SPDX-License-Identifier: MIT
// The narrator's words for what the game writes and does: each case is a short run of events
// as the PC reports them (texts, waits, keys, clicks, bells, discs drawn on the board) and the
// sentences a listener hears, in order.

#include "narration/narrator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/geometry.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/fake_host.h"

namespace velt {
namespace {

// Plays scripted events into a Narrator and compares the sentences that reach this sink with the
// expected ones, in order. Play builds a fresh host, mouse, screen and narrator for each script.
// Texts, waits, input and bells go in by direct calls, while discs, boxes and the mode switch are
// only drawn, so the narrator must pick them up from the screen given to attach. The board must
// therefore stand before attach. A last test reads the board straight from the pixels and counts
// the boards the sink is sent.
struct Heard final : NarrationSink {
  void say(std::string_view sentence) override { said.emplace_back(sentence); }
  void board(const BoardView& view) override { boards.push_back(view); }
  std::vector<std::string> said;
  std::vector<BoardView> boards;
};

// A square's probe point, square 0 (a1) to 63 (h8).
int ProbeX(int square) {
  // The qualifier is needed: plain ProbeX here would name this function and recurse without end.
  // The 2 is added because the board's columns and rows run from 2 to 9.
  return velt::ProbeX(2 + square % 8);
}
// Whole eights of the square number are rows: d6 is square 43, so 43 / 8 = 5 gives row 7, and 43 %
// 8 = 3 gives column 5.
int ProbeY(int square) {
  return velt::ProbeY(2 + square / 8);
}
// Expects a lower-case letter and a digit, unchecked: "c2" gives 1 * 8 + 2 = 10.
int SquareOf(const std::string& name) {
  return (name[1] - '1') * 8 + (name[0] - 'a');
}

// The board of a game's start: empty squares (130) and the four discs in the middle.
void StartBoard(Screen& screen) {
  screen.SetGraphicsMode();
  // Covers the whole screen, so a square reads as empty until its probe point is painted over.
  screen.FillRect(0, 0, 319, 199, 130);
  for (const auto& [name, code] : {std::pair{"d4", kPlayerCode},
                                   {"e5", kPlayerCode},
                                   {"d5", kComputerCode},
                                   {"e4", kComputerCode}}) {
    const int s = SquareOf(name);
    // One pixel is enough for a disc, because the board is read at the probe points alone.
    screen.FillRect(ProbeX(s), ProbeY(s), ProbeX(s), ProbeY(s), code);
  }
}

// Plays `events`, one a line:
//   text ROW COLUMN |TEXT|     a text written (PrintText; `printat`, `attrtext` for the others)
//   wait                       the game waits for input
//   key C  / click / bell      input handed over, the bell sounded
//   put SQUARE Y|R|X|turning   a disc drawn on a square (or emptied, or half turned)
//   box SQUARE                 the keyboard's box drawn there
//   textmode                   the switch to the text screen
std::vector<std::string> Play(const std::string& events, bool with_mouse = true) {
  testing::FakeHost host;
  // Set before the mouse is reset and the narrator attached, so both meet the PC as the case wants
  // it. It decides whether space counts as a move.
  host.mouse = with_mouse;
  Mouse mouse(host);
  mouse.MouseReset();
  Screen screen;
  // Drawn before attach, or the four opening discs could pass for moves.
  StartBoard(screen);
  Heard heard;
  Narrator narrator(heard);
  narrator.attach(screen, mouse);
  std::istringstream lines(events);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string what;
    in >> what;
    if (what == "text" || what == "printat" || what == "attrtext") {
      int row = 0, column = 0;
      in >> row >> column;
      const std::size_t open = line.find('|');
      // Cut from the line itself, since reading with >> would drop the padding the game writes
      // around its words. The first and last bars bound the text, so "||" gives an empty one.
      const std::string text = line.substr(open + 1, line.rfind('|') - open - 1);
      narrator.on_text(what == "text"      ? TextWriter::PrintText
                       : what == "printat" ? TextWriter::PrintAt
                                           : TextWriter::WriteAttrText,
                       row, column, text);
    } else if (what == "wait") {
      narrator.on_input_wait();
    } else if (what == "key" || what == "click") {
      InputEvent event;
      event.kind = what == "key" ? InputEvent::Kind::Key : InputEvent::Kind::Click;
      std::string key;
      in >> key;
      // A click has no word after it, so key stays empty and event.key keeps its default.
      // One-character keys share scan code 1, so only the character tells them apart.
      if (key == "space") event.key = {' ', 57};
      if (key.size() == 1) event.key = {static_cast<std::uint8_t>(key[0]), 1};
      narrator.on_input(event, 0);
    } else if (what == "bell") {
      narrator.on_sound({Sound::Kind::Bell, 0, 0, 0}, 1);
    } else if (what == "put") {
      std::string name, disc;
      in >> name >> disc;
      const int s = SquareOf(name);
      // Any word other than Y, R or X gives 70, which is neither side's code nor the empty one and
      // reads back as '?'.
      const int code = disc == "Y"   ? kPlayerCode
                       : disc == "R" ? kComputerCode
                       : disc == "X" ? 130
                                     : 70;
      // No call to the narrator here: it has to notice the change through the screen.
      screen.FillRect(ProbeX(s), ProbeY(s), ProbeX(s), ProbeY(s), code);
    } else if (what == "box") {
      std::string name;
      in >> name;
      const int s = SquareOf(name);
      // The frame starts one pixel up and left of the probe point, so the box leaves the square's
      // own code readable.
      screen.DrawFrame(ProbeX(s) - 1, ProbeY(s) - 1, ProbeX(s) + 19, ProbeY(s) + 16, kCursorColour);
    } else if (what == "textmode") {
      screen.SetTextMode();
    } else if (!what.empty()) {
      // A misspelt event fails the test instead of being passed over, and the script runs on.
      // Blank lines are allowed.
      ADD_FAILURE() << "no such event: " << line;
    }
  }
  return heard.said;
}

// The counts after a move: written by the game as it writes them, the move line after.
std::string Counts(int you, int computer, int move = 0) {
  // Both count lines are blanked before they are rewritten, so the narrator sees passing states
  // that it must not speak.
  std::string out = "text 5 30 |         |\ntext 6 30 |         |\n";
  // Pads to two characters, so 4 is written as " 4" and 40 as it is.
  out += "text 5 30 | YOU: " + std::string(you < 10 ? " " : "") + std::to_string(you) + "|\n";
  out += "text 6 30 | COM: " + std::string(computer < 10 ? " " : "") + std::to_string(computer) +
         "|\n";
  // Move 0 leaves the line out, as after the player's move while the computer's reply is still to
  // come. The narrator then keeps the last number it saw: Counts(5, 2) after move 2 is spoken as
  // "move 2".
  if (move > 0) out += "text 8 30 |MOVE:  " + std::to_string(move) + "|\n";
  return out;
}

// One script with the sentences it must yield. The mouse flag comes last and defaults to true, so
// only the cases without a mouse spell it out.
struct Case {
  const char* name;
  std::string events;
  std::vector<std::string> said;
  bool mouse = true;
};

TEST(Narrator, SaysWhatTheGameWritesAndDoes) {
  // In the first full exchange, d6 was empty and d5 held a computer disc, so drawing both yellow
  // is heard as d6 played with 1 disc turned. The computer then draws c3, d4 and c3 again, and the
  // repeat must not count as a second turned disc. The 4 to 1 in between goes unspoken; only the
  // settled 3 to 3 is said. Other cases separate a refused move from a bell or key that tried
  // none, and a step through the history, which also redraws discs, from real play.
  const std::vector<Case> cases = {
      {"the coin toss: the question, not the flicker, then who goes first",
       "text 23 6 |<H>EADS OR <T>AILS?|\nwait\nkey h\ntext 23 6 | HEADS             |\n"
       "text 23 6 |            TAILS  |\ntext 23 6 |  YOU GO FIRST...  |\n" +
           Counts(2, 2, 1) + "wait\n",
       {"Heads or tails? Press H or T.", "You go first.", "You 2, computer 2, move 1."}},
      {"counts are said when they change, once",
       Counts(2, 2, 1) + "wait\n" + Counts(2, 2, 1) + "wait\nwait\n",
       {"You 2, computer 2, move 1."}},
      {"the player's move, then the computer's, then the counts",
       "wait\nclick\nput d6 Y\nput d5 Y\n" + Counts(4, 1) + "put c3 R\nput d4 R\nput c3 R\n" +
           Counts(3, 3, 2) + "wait\n",
       {"You played d6: 1 disc turned.", "The computer played c3: 1 disc turned.",
        "You 3, computer 3, move 2."}},
      {"the computer's first move after its toss",
       "text 23 6 |   I GO FIRST...   |\n" + Counts(2, 2, 1) + "put f5 R\nput e5 R\n" +
           Counts(1, 4, 1) + "wait\n",
       {"The computer goes first.", "The computer played f5: 1 disc turned.",
        "You 1, computer 4, move 1."}},
      {"a click the game refuses with its bell, and again with the sound off",
       Counts(2, 2, 1) + "wait\nclick\nbell\nwait\nclick\nwait\n",
       {"You 2, computer 2, move 1.", "Not a legal move.", "Not a legal move."}},
      {"a bell with no move tried is no refusal", "wait\nbell\nkey n\nbell\nwait\n", {}},
      {"a move that turns nothing",
       "wait\nclick\ntext 5 30 |  NOT A  |\ntext 6 30 |  VALID  |\ntext 7 30 |  MOVE   |\nwait\n",
       {"Not a legal move: no disc would turn."}},
      {"a click while the computer moves is taken after its move",
       "wait\nclick\nput d6 Y\nput d5 Y\n" + Counts(4, 1) + "click\nput c3 R\nput d4 R\n" +
           Counts(3, 3, 2) + "wait\nput c4 Y\nput d4 Y\n" + Counts(5, 2) + "wait\n",
       {"You played d6: 1 disc turned.", "The computer played c3: 1 disc turned.",
        "You 3, computer 3, move 2.", "You played c4: 1 disc turned.",
        "You 5, computer 2, move 2."}},
      {"without a mouse space places a disc, and a refusal puts the box back in the corner",
       "box c5\nwait\nkey space\nbox a1\n" + Counts(2, 2, 1) + "wait\n",
       {"Not a legal move.", "You 2, computer 2, move 1."},
       false},
      {"with a mouse space is no move", "wait\nkey space\nwait\n", {}},
      {"space at a question is an answer tried, no move",
       "text 7 8 |QUIT GAME(Y/N)?|\nwait\nkey space\nwait\nkey n\nwait\n",
       {"Quit the game? Press Y or N."},
       false},
      {"the player passes and the computer goes again",
       Counts(2, 2, 1) + "text 5 30 |NO MOVE  |\ntext 6 30 |AVALIABLE|\ntext 8 30 |         |\n"
                         "text 7 30 |FOR YOU..|\ntext 6 30 |I WILL  |\ntext 7 30 |GO AGAIN|\n",
       {"You 2, computer 2, move 1.", "No move available for you.", "The computer goes again."}},
      {"the computer passes",
       "text 7 30 |FOR ME...|\ntext 6 30 |GO AGAIN|\n",
       {"No move available for the computer.", "You go again."}},
      {"a full board: the result, then the question, nothing twice",
       Counts(40, 24, 31) + "text 8 30 |         |\ntext 8 30 | YOU WON |\n"
                            "text 7 8 |NEW GAME(Y/N)? |\nwait\n",
       {"You 40, computer 24, move 31.", "Game over: you won 40 to 24.",
        "New game? Press Y or N."}},
      {"both sides stuck: the question comes unasked and the counts tell the winner",
       "wait\nclick\n" + Counts(30, 34, 30) + "text 7 8 |NEW GAME(Y/N)? |\nwait\n",
       {"You 30, computer 34, move 30.", "Game over: the computer won 34 to 30.",
        "New game? Press Y or N."}},
      {"a tie",
       Counts(32, 32, 31) + "text 8 30 |TIE GAME |\n",
       {"You 32, computer 32, move 31.", "Game over: a tie, 32 to 32."}},
      {"a new game asked for with N is no game over",
       Counts(3, 3, 2) + "wait\nkey n\ntext 7 8 |NEW GAME(Y/N)? |\nwait\n",
       {"You 3, computer 3, move 2.", "New game? Press Y or N."}},
      {"the sound switch",
       "text 7 8 | SOUND IS OFF  |\ntext 7 8 |  SOUND IS ON  |\n",
       {"Sound is off.", "Sound is on."}},
      {"stepping through the history shows positions, not moves",
       Counts(3, 3, 2) + "wait\nkey -\nput c3 X\nput d3 X\nput d4 Y\n" + Counts(2, 2, 1) +
           "wait\nkey +\nput d3 Y\nput e4 Y\n" + Counts(3, 3, 2) + "wait\n",
       {"You 3, computer 3, move 2.", "You 2, computer 2, move 1.", "You 3, computer 3, move 2."}},
      {"the closing screen is read line by line, without its frame",
       "textmode\nattrtext 2 2 |\xc9\xcd\xcd\xbb|\nprintat 8 8 |VELT|\nprintat 9 8 ||\n"
       "printat 10 8 |Thank you for playing.|\nprintat 24 10 | Press any key to close Velt |\n",
       {"VELT", "Thank you for playing.", "Press any key to close Velt"}},
      {"a text the narrator has no words for is read as it stands",
       "text 10 15 | CANNOT FIND FILES  VELT.COL  OR  VELT.SCR |\n",
       {"CANNOT FIND FILES VELT.COL OR VELT.SCR"}},
  };
  for (const Case& c : cases) {
    // Compares whole lists, so an extra, missing or misplaced sentence fails too. The remaining
    // cases still run, and the name tells which one failed.
    EXPECT_EQ(Play(c.events, c.mouse), c.said) << c.name;
  }
}

TEST(Narrator, ReadsTheBoardAndTheBoxOffTheScreen) {
  testing::FakeHost host;
  Mouse mouse(host);
  Screen screen;
  StartBoard(screen);
  screen.FillRect(ProbeX(63), ProbeY(63), ProbeX(63), ProbeY(63), 70);  // h8 half turned
  screen.DrawFrame(ProbeX(10) - 1, ProbeY(10) - 1, ProbeX(10) + 19, ProbeY(10) + 16, 255);
  const BoardView view = ReadBoard(screen);
  // One letter a square, in square order from a1: X empty, Y the player, R the computer, ? a code
  // that is none of these. Square 10 stays X although the box is drawn round it.
  std::string expected(64, 'X');
  expected[SquareOf("d4")] = expected[SquareOf("e5")] = 'Y';
  expected[SquareOf("d5")] = expected[SquareOf("e4")] = 'R';
  expected[63] = '?';
  EXPECT_EQ(view.squares, expected);
  EXPECT_EQ(view.box, 10);
  EXPECT_EQ(SquareName(10), "c2");
  EXPECT_EQ(SquareName(0), "a1");
  EXPECT_EQ(SquareName(63), "h8");

  // The narrator tells the board when it first looks and when it changes, not when it stays.
  Heard heard;
  Narrator narrator(heard);
  narrator.attach(screen, mouse);
  narrator.on_input_wait();
  // Nothing was drawn since the last wait, so this one must add no board. The change to h8 below
  // brings the second.
  narrator.on_input_wait();
  screen.FillRect(ProbeX(63), ProbeY(63), ProbeX(63), ProbeY(63), kPlayerCode);
  narrator.on_input_wait();
  // Stops the test here on a wrong count, because the next line indexes the second board.
  ASSERT_EQ(heard.boards.size(), 2u);
  EXPECT_EQ(heard.boards[1].squares[63], 'Y');
  // The text screen has no board to read.
  screen.SetTextMode();
  // Leaving graphics mode must not be taken for a changed or emptied board, so the count stays at
  // 2.
  narrator.on_input_wait();
  EXPECT_EQ(heard.boards.size(), 2u);
}

}  // namespace
}  // namespace velt
