// SPDX-License-Identifier: MIT
// The real file system.
#include <sys/stat.h>

#include <cstdio>

#include "platform/devices/files.h"

namespace velt {

// Answers questions about a path with stat and reads files with C stdio; a file opened here is
// closed again before the call returns.
FileKind KindOfFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return FileKind::Missing;
  if (S_ISDIR(status.st_mode)) return FileKind::Folder;
  return S_ISREG(status.st_mode) ? FileKind::Plain : FileKind::Other;
}

bool OpensForReading(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

FileRead ReadFileStart(const std::string& path, std::size_t most,
                       std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return FileRead::NotOpened;
  bytes.resize(most);
  // Cuts the buffer to what arrived: a 5-byte file leaves 5 bytes.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  // Asked while the stream is still open; a short count alone may just mean the end of the file.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? FileRead::NotRead : FileRead::Read;
}

}  // namespace velt
