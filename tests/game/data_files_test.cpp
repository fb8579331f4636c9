// SPDX-License-Identifier: MIT
// Where the data files are looked for, and what is said when they are not there.

#include "game/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace velt {
namespace {

namespace fs = std::filesystem;

using Folders = std::vector<std::string>;

// The order is the current folder, then $VELT_DATA, then a folder found from the program's own
// path. Giving --data replaces the whole list.
TEST(DataFolders, SearchOrder) {
  const fs::path build = fs::path(VELT_BINARY_DIR);
  // The relative path starts at the program's folder: /usr/games/velt lies in /usr/games, and
  // going up one and down again gives /usr/share/games/velt. A program inside build_dir gets
  // source_assets as its last place instead.
  const DataLayout layout{.from_program = "../share/games/velt",
                          .build_dir = build.string(),
                          .source_assets = "/src/velt/assets"};
  struct Case {
    const char* what;
    DataSearch search;
    Folders expected;
  };
  const Case cases[] = {
      {"--data is the only place",
       {.option = "/my/data", .variable = "/env", .program = "/usr/games/velt"},
       {"/my/data"}},
      {"installed", {.program = "/usr/games/velt"}, {".", "/usr/share/games/velt"}},
      {"another prefix", {.program = "/opt/v/games/velt"}, {".", "/opt/v/share/games/velt"}},
      {"$VELT_DATA between",
       {.variable = "/env", .program = "/usr/games/velt"},
       {".", "/env", "/usr/share/games/velt"}},
      {"an empty $VELT_DATA is unset",
       {.variable = "", .program = "/usr/games/velt"},
       {".", "/usr/share/games/velt"}},
      {"program unknown", {.variable = "/env"}, {".", "/env"}},
      {"in its build tree", {.program = (build / "velt").string()}, {".", "/src/velt/assets"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFolders(c.search, layout), c.expected) << c.what;
}

class DataLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test has a folder named after it, emptied first, so files from an earlier run cannot
    // turn up where a test expects them to be missing.
    root_ = fs::path(VELT_BINARY_DIR) / "data_lookup" /
            testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
  }
  // One byte is enough, because these tests look at where files are and not at what they hold.
  // Each stream closes at the end of its statement, so the files are complete on return.
  std::string Folder(const std::string& name, const Folders& files) {
    fs::create_directories(root_ / name);
    for (const std::string& file : files) std::ofstream(root_ / name / file) << "x";
    return (root_ / name).string();
  }
  fs::path root_;
};

TEST_F(DataLookupTest, FirstFolderWithBothFilesWinsAndPairsAreNeverMixed) {
  const std::string colours_only = Folder("colours", {"VELT.COL"});
  const std::string picture_only = Folder("picture", {"VELT.SCR"});
  const std::string both = Folder("both", {"VELT.COL", "VELT.SCR"});
  // Looking for each file separately would pair the colours of the first folder with the picture
  // of the second. Both have to come from the third.
  const DataLookup lookup = LookForDataFiles({colours_only, picture_only, both});
  ASSERT_TRUE(lookup.files);
  EXPECT_EQ(lookup.files->colours, both + "/VELT.COL");
  EXPECT_EQ(lookup.files->picture, both + "/VELT.SCR");
}

TEST_F(DataLookupTest, SaysWhichFileIsWrongAndWhere) {
  const std::string colours_only = Folder("colours", {"VELT.COL"});
  const std::string folder_in_the_way = Folder("odd", {"VELT.SCR"});
  // A folder bearing the file's name shows that existing is not enough to be accepted.
  fs::create_directory(folder_in_the_way + "/VELT.COL");
  const std::string missing = (root_ / "nowhere").string();
  const DataLookup lookup = LookForDataFiles({colours_only, folder_in_the_way, missing});
  EXPECT_FALSE(lookup.files);
  // Problems follow the search order, colours before picture, and a file that is in place is not
  // mentioned. A missing folder is reported as two missing files.
  const Folders expected{
      colours_only + "/VELT.SCR: not found",
      folder_in_the_way + "/VELT.COL: a folder, not a file",
      missing + "/VELT.COL: not found",
      missing + "/VELT.SCR: not found",
  };
  EXPECT_EQ(lookup.problems, expected);
}

}  // namespace
}  // namespace velt
