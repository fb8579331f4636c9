// SPDX-License-Identifier: MIT
// Start-up: the opening on board row 3, the images it cuts, and the failure screens.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/table.h"

namespace velt {
namespace {

using play::Table;
using play::TickOf;

// Plays start-up on a headless Table, then checks what it leaves behind: trace lines, the screen
// and the game's fields. The opening test goes on through Play() to the coin toss, while the
// image, sound and mouse tests stop after StartUp(). The failure tests call RunGame on a folder
// prepared for them, since the exit code and error text come from there. Settings such as SoundOff
// and data_dirs must be in place before the run.
std::vector<std::string> Tones(const Table& t) {
  std::vector<std::string> tones;
  for (const std::string& line : t.Lines("tone")) tones.push_back(line);
  return tones;
}

TEST(StartUp, OpeningAnimationSoundsAndEndsWithTheStartPosition) {
  Table t;
  EXPECT_EQ(t.Play(), 0);  // the script ends at the heads-or-tails prompt
  const std::vector<std::string> expected{
      "000036 tone 200 0.2", "000048 tone 200 0.2", "000058 tone 100 0.1", "000061 tone 300 0.3",
      "000067 tone 100 0.1", "000070 tone 300 0.3", "000076 tone 100 0.1", "000079 tone 300 0.3",
      "000085 tone 100 0.1", "000088 tone 300 0.3", "000112 tone 200 0.1", "000112 tone 200 0.1",
      "000112 tone 200 0.1", "000112 tone 200 0.1", "000112 tone 200 0.1", "000112 tone 200 0.1",
  };
  // Whole trace lines are compared, so a change in tick, order or either number fails. The 100 and
  // 300 tones come in pairs 3 ticks apart, a new pair every 9 ticks: 58/61, 67/70, 76/79, 85/88.
  EXPECT_EQ(Tones(t), expected);
  EXPECT_EQ(t.Lines("text 23 6 \"<H>EADS OR <T>AILS?\"").size(), 1u);
  // Index 0 is game row 2, so board[1] is row 3, where the opening ran and must leave nothing.
  // board[3] and board[4] are rows 5 and 6, with the discs in columns 5 and 6.
  const auto board = t.Board();
  EXPECT_EQ(board[1], "........");
  EXPECT_EQ(board[3], "...YR...");
  EXPECT_EQ(board[4], "...RY...");
  EXPECT_EQ(TakeSnapshot(t.game), InitialSnapshot);
  EXPECT_EQ(t.game.MouseOn, 0);
}

TEST(StartUp, CutsItsImagesFromThePicture) {
  Table t;
  ASSERT_TRUE(t.StartUp());
  const Game& g = t.game;
  EXPECT_EQ(g.EndBannerImage.width(), 156);
  EXPECT_EQ(g.EndBannerImage.height(), 24);
  EXPECT_EQ(g.BannerTileImage.width(), 36);
  EXPECT_EQ(g.BannerTileImage.height(), 25);
  for (const Image* square :
       {&g.EmptySquareImage, &g.PlayerDiscImage, &g.ComputerDiscImage, &g.ComputerNewDiscImage,
        &g.PlayerNewDiscImage, &g.TurningDiscImage}) {
    // Both edges count: a square runs from x to x + 20 and from y to y + 17, hence 21 by 18.
    EXPECT_EQ(square->width(), 21);
    EXPECT_EQ(square->height(), 18);
  }
  // Pixel (0, 0) belongs to the outline; (1, 1) is the first one inside, where the colour tells
  // whose disc it is.
  EXPECT_EQ(g.PlayerDiscImage.at(1, 1), kPlayerCode);
  EXPECT_EQ(g.ComputerDiscImage.at(1, 1), kComputerCode);
  EXPECT_GT(g.EmptySquareImage.at(1, 1), 100);
  // The last of the five tiles lies at x 171 on y 175.
  EXPECT_EQ(t.pc.screen.CaptureBlock(171, 175, 206, 199), g.BannerTileImage);
}

TEST(StartUp, WithSoundOffOnlyTheAlwaysTonesSound) {
  Table t;
  t.game.SoundOff = 1;
  ASSERT_TRUE(t.StartUp());
  // Against the full list in the opening test, the two 0.2 tones are gone, while the four 300
  // tones and the six at the end remain.
  EXPECT_TRUE(t.Lines("tone 200 0.2").empty());
  EXPECT_EQ(t.Lines("tone 300 0.3").size(), 4u);
  EXPECT_EQ(t.Lines("tone 200 0.1").size(), 6u);
}

TEST(StartUp, WithAMouseThePointerStaysHiddenUntilTheToss) {
  Table t("", true);
  ASSERT_TRUE(t.StartUp());
  EXPECT_NE(t.game.MouseOn, 0);
  // StartUp() returns before Step::CoinToss runs, so this sees the pointer as the opening left it.
  EXPECT_FALSE(t.pc.mouse.pointer_visible());
}

class FailureScreen : public ::testing::Test {
 protected:
  std::string Folder(const std::string& name) {
    const auto dir = std::filesystem::path(VELT_BINARY_DIR) / "failure" / name;
    // Files left by an earlier run would make a missing file look present, and copy_file fails on
    // a target that exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  void Copy(const std::string& file, const std::string& to) {
    std::filesystem::copy_file(std::filesystem::path(play::AssetDir()) / file,
                               std::filesystem::path(to) / file);
  }
  // Runs the real program on `dir`; returns its exit code and what it has to say of a failure.
  int Run(const std::string& dir, std::string& errors) {
    t.options.data_dirs = {dir};
    return RunToEnd(t.pc, [&] { return RunGame(t.pc, t.options, errors); });
  }
  // An ASSERT here leaves only this helper, at the first wrong cell, so a screen left uncleared
  // gives one failure instead of one per cell.
  void ExpectEndsCleared() {
    EXPECT_EQ(t.pc.screen.mode(), ScreenMode::Text);
    for (const TextCell& cell : t.pc.screen.text()) {
      ASSERT_EQ(cell.character, ' ');
      ASSERT_EQ(cell.attribute, 0x07);
    }
  }
  Table t;
};

TEST_F(FailureScreen, OneFileMissingNamesBothAndExitsWithOne) {
  const std::string dir = Folder("missing");
  Copy("VELT.COL", dir);
  std::string errors;
  EXPECT_EQ(Run(dir, errors), 1);
  const auto message = t.Lines("text 10 15 \" CANNOT FIND FILES  VELT.COL  OR  VELT.SCR \"");
  ASSERT_EQ(message.size(), 1u);
  EXPECT_EQ(t.Lines("bell").size(), 2u);
  EXPECT_TRUE(t.Lines("mode graphics").empty());
  EXPECT_EQ(t.host.tick() - TickOf(message[0]), 90);  // five seconds of 18 ticks
  EXPECT_NE(errors.find("CANNOT FIND FILES  VELT.COL  OR  VELT.SCR"), std::string::npos);
  // Standard error says which one, and where it was looked for.
  EXPECT_NE(errors.find(dir + "/VELT.SCR: not found"), std::string::npos) << errors;
  // The colon matters: the message itself holds VELT.COL followed by spaces, and only a line about
  // that one file would have "VELT.COL:".
  EXPECT_EQ(errors.find("VELT.COL:"), std::string::npos) << errors;
  ExpectEndsCleared();
}

TEST_F(FailureScreen, DamagedFileSaysWhichAndNeverPlays) {
  struct Case {
    const char* broken;
    std::vector<std::uint8_t> bytes;
  };
  // The picture starts as a full 320 x 200 = 64000 bytes and is cut below; the colours are short
  // from the start, 700 bytes where a full set has 768.
  const Case cases[] = {
      {"VELT.SCR", EncodeDataFile(0xA000, 0, std::vector<std::uint8_t>(64000, 130))},
      {"VELT.COL", EncodeDataFile(0, 0, std::vector<std::uint8_t>(700, 1))},
  };
  for (const Case& k : cases) {
    // A new table for each case starts with an empty trace, so the counts of one message and two
    // bells hold for the second case too.
    Table fresh;
    const std::string dir = Folder(k.broken);
    Copy(std::string(k.broken) == "VELT.SCR" ? "VELT.COL" : "VELT.SCR", dir);
    std::vector<std::uint8_t> bytes = k.bytes;
    if (std::string(k.broken) == "VELT.SCR") bytes.resize(1000);  // cut short
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before RunGame reads them.
    std::ofstream(std::filesystem::path(dir) / k.broken, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    fresh.options.data_dirs = {dir};
    std::string errors;
    const int code = RunToEnd(fresh.pc, [&] { return RunGame(fresh.pc, fresh.options, errors); });
    EXPECT_EQ(code, 1) << k.broken;
    EXPECT_EQ(fresh.Lines(std::string("text 10 15 \" DAMAGED FILE  ") + k.broken).size(), 1u);
    EXPECT_EQ(fresh.Lines("bell").size(), 2u);
    EXPECT_TRUE(fresh.Lines("input").empty()) << k.broken;
    EXPECT_NE(errors.find(k.broken), std::string::npos) << errors;
    EXPECT_EQ(fresh.pc.screen.mode(), ScreenMode::Text);
  }
}

}  // namespace
}  // namespace velt
