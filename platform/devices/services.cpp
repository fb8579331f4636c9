// SPDX-License-Identifier: MIT
#include "platform/devices/services.h"

#include <filesystem>
#include <fstream>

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
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::ifstream probe(path, std::ios::binary);
  return probe.is_open() ? -1 : 0;
}

}  // namespace velt
