// SPDX-License-Identifier: MIT
// The page's disk: one folder, the current one, holding the data files built into the page and
// nothing else. Nothing there is ever written.

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/devices/files.h"
#include "platform/web/built_in_files.h"

namespace velt {
namespace {

// "VELT.COL", "./VELT.COL" and "/VELT.COL" all name the same file; "", "." and "/" the folder.
std::string_view InTheFolder(std::string_view path) {
  for (;;) {
    if (path.starts_with("./")) {
      path.remove_prefix(2);
    } else if (path.starts_with("/")) {
      path.remove_prefix(1);
    } else {
      return path == "." ? std::string_view() : path;
    }
  }
}

const BuiltInFile* Find(const std::string& path) {
  const std::string_view name = InTheFolder(path);
  for (const BuiltInFile& file : BuiltInFiles()) {
    if (name == file.name) return &file;
  }
  return nullptr;
}

}  // namespace

FileKind KindOfFile(const std::string& path) {
  if (InTheFolder(path).empty()) return FileKind::Folder;
  return Find(path) != nullptr ? FileKind::Plain : FileKind::Missing;
}

bool OpensForReading(const std::string& path) {
  if (Find(path) != nullptr) return true;
  errno = ENOENT;
  return false;
}

FileRead ReadFileStart(const std::string& path, std::size_t most,
                       std::vector<std::uint8_t>& bytes) {
  const BuiltInFile* file = Find(path);
  if (file == nullptr) {
    errno = ENOENT;
    return FileRead::NotOpened;
  }
  const std::span<const std::uint8_t> start = file->bytes.first(std::min(most, file->bytes.size()));
  bytes.assign(start.begin(), start.end());
  return FileRead::Read;
}

}  // namespace velt
