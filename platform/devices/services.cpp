// SPDX-License-Identifier: MIT
#include "platform/devices/services.h"

#include "platform/devices/files.h"

namespace velt {

void UpperCase(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

std::int16_t FileExists(const std::string& name) {
  // A name ends at its first zero byte, as it did for DOS.
  const std::string path = name.substr(0, name.find('\0'));
  if (path.empty()) return 0;
  return KindOfFile(path) == FileKind::Plain && OpensForReading(path) ? -1 : 0;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace velt
