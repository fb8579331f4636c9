// SPDX-License-Identifier: MIT
// Every source file says under which licence it is, in its first lines, as LICENSE gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

bool IsSource(const fs::path& path) {
  static const std::set<std::string> kinds = {".cpp", ".h", ".js", ".sh", ".py", ".cmake"};
  const std::string name = path.filename().string();
  return kinds.count(path.extension().string()) > 0 || name == "CMakeLists.txt";
}

TEST(Licence, EverySourceFileNamesItInItsFirstLines) {
  const fs::path root(VELT_SOURCE_DIR);
  int seen = 0;
  for (const char* top : {"app", "game", "board", "computer", "input", "platform", "tools", "tests",
                          "bench", "scripts", "packaging"}) {
    for (auto it = fs::recursive_directory_iterator(root / top);
         it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && it->path().filename() == "node_modules") {
        it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file() || !IsSource(it->path())) continue;
      std::ifstream file(it->path());
      std::string head, line;
      for (int i = 0; i < 2 && std::getline(file, line); ++i) head += line + "\n";
      // REUSE-IgnoreStart (the line looked for, not a licence of this file's)
      EXPECT_NE(head.find("SPDX-License-Identifier: MIT"), std::string::npos)
          << fs::relative(it->path(), root).string();
      // REUSE-IgnoreEnd
      ++seen;
    }
  }
  EXPECT_GT(seen, 200) << "the sources are not where they were";
}

}  // namespace
