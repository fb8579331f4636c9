// SPDX-License-Identifier: MIT
// The page's disk, holding the data files the page handed over: the game finds and reads them
// there as it does in a folder of the real disk, and finds nothing else.

#include "platform/web/page_disk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data_files.h"
#include "platform/devices/datafile.h"
#include "platform/devices/files.h"

namespace velt {
namespace {

std::vector<std::uint8_t> AssetBytes(const std::string& name) {
  std::ifstream real(std::string(VELT_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(real), {}};
}

// The page hands over both data files before anything runs.
class PageDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const std::string name : {"VELT.COL", "VELT.SCR"}) PutPageFile(name, AssetBytes(name));
  }
};

TEST_F(PageDisk, HoldsTheDataFilesInItsOneFolder) {
  struct Case {
    const char* path;
    FileKind kind;
  };
  const Case cases[] = {
      {"./VELT.COL", FileKind::Plain},
      {"VELT.SCR", FileKind::Plain},
      {"/VELT.SCR", FileKind::Plain},
      {".", FileKind::Folder},
      {"", FileKind::Folder},
      {"./velt.col", FileKind::Missing},
      {"x/VELT.COL", FileKind::Missing},
      {"./VELT.COL/x", FileKind::Missing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOfFile(c.path), c.kind) << c.path;
    EXPECT_EQ(OpensForReading(c.path), c.kind == FileKind::Plain) << c.path;
  }
}

TEST_F(PageDisk, TheGameReadsTheSameBytesThere) {
  const DataLookup found = LookForDataFiles({"."});
  ASSERT_TRUE(found.files.has_value());
  for (const std::string name : {"VELT.COL", "VELT.SCR"}) {
    const std::vector<std::uint8_t> bytes = AssetBytes(name);
    DataFile from_disk, on_page;
    ASSERT_FALSE(ParseDataFile(bytes, name, from_disk).has_value()) << name;
    ASSERT_FALSE(ReadDataFile("./" + name, on_page).has_value()) << name;
    EXPECT_EQ(on_page.payload, from_disk.payload) << name;
    EXPECT_EQ(on_page.segment, from_disk.segment) << name;
  }
  // A short read stops where it was asked to.
  std::vector<std::uint8_t> start;
  EXPECT_EQ(ReadFileStart("VELT.SCR", 7, start), FileRead::Read);
  EXPECT_EQ(start.size(), 7u);
  EXPECT_EQ(ReadFileStart("VELT.BAK", 7, start), FileRead::NotOpened);
  EXPECT_EQ(LookForDataFiles({"assets"}).problems,
            (std::vector<std::string>{"assets/VELT.COL: not found", "assets/VELT.SCR: not found"}));
}

TEST_F(PageDisk, AFileHandedOverAgainTakesThePlaceOfTheFirst) {
  PutPageFile("NOTE.TXT", {1, 2, 3});
  PutPageFile("NOTE.TXT", {4});
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(ReadFileStart("./NOTE.TXT", 10, bytes), FileRead::Read);
  EXPECT_EQ(bytes, std::vector<std::uint8_t>{4});
}

}  // namespace
}  // namespace velt
