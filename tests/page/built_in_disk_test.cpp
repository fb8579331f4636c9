// SPDX-License-Identifier: MIT
// The page's disk, built from the same data files: the game finds and reads them there as it does
// in a folder of the real disk, and finds nothing else.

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

TEST(BuiltInDisk, HoldsTheDataFilesInItsOneFolder) {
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

TEST(BuiltInDisk, TheGameReadsTheSameBytesThere) {
  const DataLookup found = LookForDataFiles({"."});
  ASSERT_TRUE(found.files.has_value());
  for (const std::string name : {"VELT.COL", "VELT.SCR"}) {
    std::ifstream real(std::string(VELT_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(real), {}};
    DataFile from_disk, built_in;
    ASSERT_FALSE(ParseDataFile(bytes, name, from_disk).has_value()) << name;
    ASSERT_FALSE(ReadDataFile("./" + name, built_in).has_value()) << name;
    EXPECT_EQ(built_in.payload, from_disk.payload) << name;
    EXPECT_EQ(built_in.segment, from_disk.segment) << name;
  }
  // A short read stops where it was asked to.
  std::vector<std::uint8_t> start;
  EXPECT_EQ(ReadFileStart("VELT.SCR", 7, start), FileRead::Read);
  EXPECT_EQ(start.size(), 7u);
  EXPECT_EQ(ReadFileStart("VELT.BAK", 7, start), FileRead::NotOpened);
  EXPECT_EQ(LookForDataFiles({"assets"}).problems,
            (std::vector<std::string>{"assets/VELT.COL: not found", "assets/VELT.SCR: not found"}));
}

}  // namespace
}  // namespace velt
