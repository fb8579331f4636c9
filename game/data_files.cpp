// SPDX-License-Identifier: MIT
#include "game/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/devices/services.h"

namespace velt {

namespace fs = std::filesystem;

namespace {

// Why a file the game could not open is not usable, in a player's words.
std::string WhyNot(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return "not found";
  if (fs::is_directory(status)) return "a folder, not a file";
  if (!fs::is_regular_file(status)) return "not a plain file";
  errno = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return "not readable";
  }
  return std::string("not readable (") + std::strerror(errno) + ")";
}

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

DataLookup LookForDataFiles(const std::vector<std::string>& folders) {
  DataLookup lookup;
  for (const std::string& folder : folders) {
    const DataFiles here{(fs::path(folder) / "VELT.COL").string(),
                         (fs::path(folder) / "VELT.SCR").string()};
    const bool colours = FileExists(here.colours) != 0;
    const bool picture = FileExists(here.picture) != 0;
    if (colours && picture) {
      lookup.files = here;
      return lookup;
    }
    if (!colours) lookup.problems.push_back(here.colours + ": " + WhyNot(here.colours));
    if (!picture) lookup.problems.push_back(here.picture + ": " + WhyNot(here.picture));
  }
  return lookup;
}

}  // namespace velt
