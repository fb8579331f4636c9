// SPDX-License-Identifier: MIT
#include "game/data_files.h"

#include <cerrno>
#include <cstring>

#include "platform/devices/files.h"
#include "platform/devices/services.h"
#include "platform/shown_name.h"

namespace velt {

namespace {

// Why a file the game could not open is not usable, in a player's words.
std::string WhyNot(const std::string& path) {
  switch (KindOfFile(path)) {
    case FileKind::Missing:
      return "not found";
    case FileKind::Folder:
      return "a folder, not a file";
    case FileKind::Other:
      return "not a plain file";
    case FileKind::Plain:
      break;
  }
  // Cleared so that strerror below cannot report an error left by an earlier call.
  errno = 0;
  // A plain file that opens here leaves no system error to quote, so the reason stays general.
  if (OpensForReading(path)) return "not readable";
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
    // Lines gathered from earlier folders stay in the result even when a later folder supplies the
    // pair. A folder with only VELT.COL adds one line, about VELT.SCR.
    if (!colours) lookup.problems.push_back(ShownName(here.colours) + ": " + WhyNot(here.colours));
    if (!picture) lookup.problems.push_back(ShownName(here.picture) + ": " + WhyNot(here.picture));
  }
  return lookup;
}

std::vector<std::string> DataFilesIn(const std::vector<std::string>& folders) {
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    for (const char* name : {"VELT.COL", "VELT.SCR"}) {
      const std::string path = InFolder(folder, name);
      // Tests only that something bears the name, so an unreadable file or a folder called
      // VELT.COL is listed too. The loop does not stop at the first complete pair.
      if (KindOfFile(path) != FileKind::Missing) files.push_back(path);
    }
  }
  return files;
}

}  // namespace velt
