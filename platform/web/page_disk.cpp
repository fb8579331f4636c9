// SPDX-License-Identifier: MIT
#include "platform/web/page_disk.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/devices/files.h"

namespace velt {
namespace {

// "VELT.COL", "./VELT.COL" and "/VELT.COL" all name the same file; "", "." and "/" the folder.
std::string_view InTheFolder(std::string_view path) {
  // Loops because prefixes can stack: ".//VELT.COL" loses "./", then "/", and leaves "VELT.COL".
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

struct PageFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// One list for the whole program, made at the first call: PutPageFile fills it and the lookups
// below read it.
std::vector<PageFile>& Files() {
  static std::vector<PageFile> files;
  return files;
}

// The result points into the list, so it holds only until PutPageFile next adds a file, which may
// move them all. Case counts in the comparison.
const PageFile* Find(const std::string& path) {
  const std::string_view name = InTheFolder(path);
  for (const PageFile& file : Files()) {
    if (name == file.name) return &file;
  }
  return nullptr;
}

}  // namespace

// `name` is kept as given, while Find strips the path it looks for: a file put as "./VELT.COL"
// would never be found.
void PutPageFile(std::string name, std::vector<std::uint8_t> bytes) {
  for (PageFile& file : Files()) {
    if (file.name == name) {
      file.bytes = std::move(bytes);
      return;
    }
  }
  Files().push_back({std::move(name), std::move(bytes)});
}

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
  const PageFile* file = Find(path);
  if (file == nullptr) {
    errno = ENOENT;
    return FileRead::NotOpened;
  }
  // A short file is no failure: asked for 768 bytes of a 100-byte file, this gives 100 and still
  // returns Read.
  const auto length = static_cast<std::ptrdiff_t>(std::min(most, file->bytes.size()));
  bytes.assign(file->bytes.begin(), file->bytes.begin() + length);
  return FileRead::Read;
}

}  // namespace velt
