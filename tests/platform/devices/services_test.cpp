// SPDX-License-Identifier: MIT
// The service routines that belong to no device.
#include "platform/devices/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velt {
namespace {

TEST(UpperCaseText, ChangesOnlyAToZ) {
  std::string text = "aBz{`@\xE4 9";
  UpperCase(text);
  EXPECT_EQ(text, "ABZ{`@\xE4 9");
}

TEST(FileExistsTest, OnlyARegularReadableFileCounts) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(VELT_BINARY_DIR) / "test-data" / "file-exists";
  fs::create_directories(dir);
  const std::string file = (dir / "VELT.COL").string();
  std::ofstream(file) << "x";
  EXPECT_EQ(FileExists(file), -1);
  EXPECT_EQ(FileExists(""), 0);
  EXPECT_EQ(FileExists(dir.string()), 0);
  EXPECT_EQ(FileExists((dir / "VELT.SCR").string()), 0);
  EXPECT_EQ(FileExists(file + std::string(1, '\0') + "junk"), -1);  // the name ends at a zero
}

// The game and the dumps make their paths without std::filesystem (the page has none); they
// must come out as it would join them.
TEST(InFolderTest, JoinsAsTheFileSystemLibraryDoes) {
  namespace fs = std::filesystem;
  for (const std::string folder : {"", ".", "assets", "assets/", "/", "a//", "/usr/share/x"}) {
    EXPECT_EQ(InFolder(folder, "VELT.COL"), (fs::path(folder) / "VELT.COL").string()) << folder;
  }
}

}  // namespace
}  // namespace velt
