// SPDX-License-Identifier: MIT
#include "game/data_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/devices/services.h"

namespace velt {

namespace {

// Why a file the game could not open is not usable, in a player's words.
std::string WhyNot(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "not found";
  if (S_ISDIR(status.st_mode)) return "a folder, not a file";
  if (!S_ISREG(status.st_mode)) return "not a plain file";
  errno = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return "not readable";
  }
  return std::string("not readable (") + std::strerror(errno) + ")";
}

}  // namespace

DataLookup LookForDataFiles(const std::vector<std::string>& folders) {
  DataLookup lookup;
  for (const std::string& folder : folders) {
    const DataFiles here{InFolder(folder, "VELT.COL"), InFolder(folder, "VELT.SCR")};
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
