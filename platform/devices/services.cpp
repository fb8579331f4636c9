// SPDX-License-Identifier: MIT
#include "platform/devices/services.h"

#include <sys/stat.h>

#include <cstdio>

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
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  if (probe == nullptr) return 0;
  std::fclose(probe);
  return -1;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace velt
