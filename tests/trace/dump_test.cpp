// SPDX-License-Identifier: MIT
#include "platform/trace/dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "headless/run_helpers.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"

namespace velt {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadKeysForever;
using testing_support::RunProgram;

// Runs small programs on a headless host under a script, then reads the dump files back and
// compares their bytes, names and text views with what the program drew. Each dumping test works
// in its own folder under the build directory, emptied before the run because several tests list
// or count the files in it. Most of the programs wait for input without ever returning, so the run
// is ended around them rather than by them. The last test needs no run or files: it asks for the
// text view of a screen directly.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The final newline adds no empty row: for "a\nb\n" the second pass leaves at equal to the size,
// so the result is "a" and "b". The row counts of 25 below rely on this.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// A fresh folder for one test's dumps.
fs::path DumpDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(VELT_BINARY_DIR) / "headless_dumps" / info->name();
  // Clears what an earlier run left. The folder itself is not made here, since a test below checks
  // that dumping makes it.
  fs::remove_all(dir);
  return dir;
}

// A picture with a panel and a line of text over it, as the game's screen has.
void DrawPicture(Pc& pc) {
  // The text goes on after the panel, as the fill would otherwise wipe it. Row 5, column 30 counts
  // from 1, so the text starts at pixel (29 * 8, 4 * 8) = (232, 32), the panel's corner.
  pc.screen.SetGraphicsMode();
  pc.screen.FillRect(0, 0, 319, 199, 150);
  pc.screen.FillRect(232, 32, 300, 70, 0);
  pc.screen.PrintText(5, 30, "YOU: 2");
}

class GraphicsDump : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = DumpDir();
    HeadlessHost host({.script = "dump board\n"});
    Pc pc(host);
    // Set up before the run so that it is there when the script's dump comes.
    testing_support::HeadlessTrace trace(pc, host, {.dump_dir = dir_.string()});
    RunToEnd(pc, [&] {
      DrawPicture(pc);
      return ReadKeysForever(pc);
    });
    // The screen lives only as long as this function, so the frame and the trace are kept in
    // members for the test bodies.
    frame_ = pc.screen.frame();
    trace_ = trace.lines();
  }

  fs::path dir_;
  FrameBuffer frame_;
  std::vector<std::string> trace_;
};

TEST_F(GraphicsDump, HoldsTheIndicesInTheDataFileContainer) {
  const std::string scr = ReadFile(dir_ / "0001-board.scr");
  ASSERT_EQ(scr.size(), 7u + 64000u);
  // The length of 7 is given because the bytes hold zeros, which would end a plain literal. The
  // last two are the size of the data, low byte first: 0xFA00 = 64000.
  EXPECT_EQ(scr.substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x00\xFA", 7));
  EXPECT_TRUE(std::equal(frame_.pixels.begin(), frame_.pixels.end(), scr.begin() + 7,
                         [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
  EXPECT_EQ(trace_[3], "000000 dump board");
}

TEST_F(GraphicsDump, TextViewReadsTheTextCells) {
  const std::vector<std::string> rows = Lines(ReadFile(dir_ / "0001-board.txt"));
  ASSERT_EQ(rows.size(), 25u);
  // The panel spans x 232 to 300, which fills cells 29 to 36: six of text and two blanks. Cell 37
  // covers x 296 to 303, only partly panel, and reads as background, giving 29 + 6 + 2 + 3 = 40.
  EXPECT_EQ(rows[4], std::string(29, '`') + "YOU: 2" + "  " + "```");
  EXPECT_EQ(rows[5], std::string(29, '`') + std::string(8, ' ') + "```");
  EXPECT_EQ(rows[0], std::string(40, '`'));
}

TEST(TextDump, HoldsCharactersAndAttributes) {
  const fs::path dir = DumpDir();
  HeadlessHost host({.script = "dump bye\n"});
  Pc pc(host);
  testing_support::HeadlessTrace trace(pc, host, {.dump_dir = dir.string()});
  RunToEnd(pc, [&] {
    pc.screen.SetTextMode();
    pc.screen.WriteAttrText("\xC9\xCD Bye", 1, 1, 0x1F, 0, 0);
    return ReadKeysForever(pc);
  });
  const std::string scr = ReadFile(dir / "0001-bye.scr");
  // 80 columns by 25 rows, with a character byte and an attribute byte for each cell.
  ASSERT_EQ(scr.size(), 7u + 4000u);
  EXPECT_EQ(scr.substr(0, 7), std::string("\xFD\x00\xB8\x00\x00\xA0\x0F", 7));
  EXPECT_EQ(scr.substr(7, 6), std::string("\xC9\x1F\xCD\x1F \x1F", 6));
  // A row takes 160 bytes, so this is the first cell of the second row, which the program never
  // wrote.
  EXPECT_EQ(scr.substr(7 + 160, 2), std::string(" \x07", 2));
  const std::vector<std::string> rows = Lines(ReadFile(dir / "0001-bye.txt"));
  ASSERT_EQ(rows.size(), 25u);
  // Six characters and 74 blanks make 80 columns, though the two box characters take three bytes
  // each in UTF-8.
  EXPECT_EQ(rows[0], "\u2554\u2550 Bye" + std::string(74, ' '));
}

TEST(EveryWaitDump, NumbersTheDumpsInTurn) {
  const fs::path dir = DumpDir();
  RunProgram({.script = "key a\ndump mid\nkey b\n"},
             [](Pc& pc) {
               DrawPicture(pc);
               pc.mouse.MouseReset();
               pc.mouse.MouseShow();
               return ReadKeysForever(pc);
             },
             {.dump_dir = dir.string(), .dump_every_wait = true, .png = true});
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory is listed in no set order.
  std::sort(names.begin(), names.end());
  // One counter serves both the dumps at waits and the one the script names, so "mid" takes 0003,
  // and the three files of a dump share its number.
  const std::vector<std::string> expected = {"0001-input.png", "0001-input.scr", "0001-input.txt",
                                             "0002-input.png", "0002-input.scr", "0002-input.txt",
                                             "0003-mid.png",   "0003-mid.scr",   "0003-mid.txt",
                                             "0004-input.png", "0004-input.scr", "0004-input.txt"};
  EXPECT_EQ(names, expected);
  const std::string png = ReadFile(dir / "0001-input.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // A PNG holds its width and height at bytes 16 to 23, high byte first: 0x0140 = 320 and 0xC8 =
  // 200.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xC8", 8));  // 320 x 200
}

TEST(Determinism, SameScriptGivesTheSameTraceAndDumps) {
  const std::string script = "key h\nwait 3\nclick 40 50\ndump a\nkey space\nwait 20\ndump b\n";
  std::vector<std::vector<std::string>> traces;
  std::vector<std::map<std::string, std::string>> files;
  for (int run = 0; run < 2; ++run) {
    // The second call of DumpDir deletes the first run's folder, so each run's files are read into
    // memory before the loop comes round.
    const fs::path dir = DumpDir() / std::to_string(run);
    const auto outcome =
        RunProgram({.script = script},
                   [](Pc& pc) -> int {
                     DrawPicture(pc);
                     pc.mouse.MouseReset();
                     pc.mouse.MouseShow();
                     for (int turn = 0;; ++turn) {
                       std::int16_t key = 0, scan = 0, left = 0, right = 0;
                       pc.keyboard.PollInput(1, key, scan, left, right);
                       // The input decides the colour, and the turn decides the place, so a key or
                       // click arriving on another turn would change the dumps.
                       pc.screen.FillRect(turn, turn, turn + 20, turn + 20, key + left);
                       pc.speaker.Tone(100 + turn, 0.3);
                       pc.clock.WaitTicks(static_cast<std::int16_t>(5 + turn));
                     }
                   },
                   {.dump_dir = dir.string(), .dump_every_wait = true, .png = true});
    traces.push_back(outcome.trace);
    files.emplace_back();
    for (const auto& entry : fs::directory_iterator(dir)) {
      files.back()[entry.path().filename().string()] = ReadFile(entry.path());
    }
  }
  EXPECT_EQ(traces[0], traces[1]);
  // Five dumps of three files each: "a", "b" and three at waits.
  EXPECT_EQ(files[0].size(), 5u * 3u);
  EXPECT_TRUE(files[0] == files[1]);
}

// Past 9,999 dumps the numbers take a fifth digit, those taken before too: every name of the
// run sorts in the order taken. The trace is told to widen at the 12th here instead of the
// 10,000th, the same path a dozen dumps long.
TEST(Dumps, NumbersGrowADigitForAllDumpsAndSortInOrder) {
  const fs::path dir = DumpDir();
  std::string script;
  for (int i = 1; i <= 13; ++i) script += i % 2 == 0 ? "dump even\n" : "dump odd\n";
  const auto outcome = RunProgram({.script = script},
                                  [](Pc& pc) {
                                    pc.screen.SetTextMode();
                                    return ReadKeysForever(pc);
                                  },
                                  {.dump_dir = dir.string(), .wider_dump_numbers_at = 12});
  // Thirteen dumps go one past the widening, so the names cover dumps from before, at and after
  // it.
  EXPECT_EQ(outcome.code, 0);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".scr") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 13u);
  for (std::size_t i = 0; i < names.size(); ++i) {
    char expected[32];
    // i counts from 0 and the dumps from 1, so an even i is an odd dump: i = 0 expects
    // "00001-odd".
    std::snprintf(expected, sizeof expected, "%05zu-%s", i + 1, i % 2 == 0 ? "odd" : "even");
    ASSERT_EQ(names[i], expected);
  }
  EXPECT_TRUE(fs::exists(dir / "00001-odd.txt"));
  EXPECT_TRUE(fs::exists(dir / "00013-odd.txt"));
  // Dumps 2, 4 and so on to 12 make six. The trace line carries no dump number, so widening leaves
  // it alone.
  EXPECT_EQ(std::count(outcome.trace.begin(), outcome.trace.end(), "000000 dump even"), 6);
  fs::remove_all(dir);
}

// The dump folder is made with the first dump: a run that dumps nothing leaves none behind.
TEST(Dumps, TheFolderIsMadeOnlyWhenADumpIsWritten) {
  // Neither "a" nor "b" exists yet, so the first dump has to make the parent folder as well.
  const fs::path dir = DumpDir() / "a" / "b";
  RunProgram({.script = "key a\n"}, ReadKeysForever, {.dump_dir = dir.string()});
  EXPECT_FALSE(fs::exists(dir));
  RunProgram({.script = "dump one\n"}, ReadKeysForever, {.dump_dir = dir.string()});
  EXPECT_TRUE(fs::exists(dir / "0001-one.txt"));
  fs::remove_all(dir.parent_path());
}

TEST(ScreenText, TextModeCharactersComeOutAsUtf8) {
  HeadlessHost host({});
  Pc pc(host);
  pc.screen.SetTextMode();
  // Five characters from column 76 end in the last cell of the bottom row; had the screen
  // scrolled, they would not be found in rows[24]. Byte 0x01 must come out as a visible character,
  // not as a control code.
  pc.screen.PrintAt("\xB0\x01 \x80\xFE", 25, 76, 0, 0);
  const std::vector<std::string> rows = Lines(ScreenText(pc.screen));
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[24], std::string(75, ' ') + "\u2591\u263A \u00C7\u25A0");
}

}  // namespace
}  // namespace velt
