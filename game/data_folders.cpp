// SPDX-License-Identifier: MIT
// Where the program looks for its data files: beside itself, as installed or as built. The page
// has its files in its own folder and builds without this.
#include <filesystem>

#include "game/data_files.h"

namespace velt {

namespace fs = std::filesystem;

namespace {

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

DataLayout BuiltLayout() {
  return {.from_program = VELT_DATA_FROM_PROGRAM,
          .build_dir = VELT_BUILD_DIR,
          .source_assets = VELT_SOURCE_ASSETS};
}

std::string RunningProgram() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::vector<std::string> DataFolders(const DataSearch& search, const DataLayout& layout) {
  if (search.option) return {*search.option};
  std::vector<std::string> folders{"."};
  if (search.variable && !search.variable->empty()) folders.push_back(*search.variable);
  if (!search.program.empty()) {
    const fs::path beside = fs::path(search.program).parent_path();
    if (!layout.source_assets.empty() && SameFolder(beside, layout.build_dir)) {
      folders.push_back(layout.source_assets);
    } else {
      folders.push_back((beside / layout.from_program).lexically_normal().string());
    }
  }
  return folders;
}

}  // namespace velt
