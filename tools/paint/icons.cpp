// SPDX-License-Identifier: MIT
#include "tools/paint/icons.h"

#include <filesystem>
#include <fstream>

#include "platform/output/icon.h"
#include "tools/paint/png_file.h"

namespace velt::paint {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder.string() + " cannot be made: " + ec.message();
  return std::nullopt;
}

std::optional<std::string> WritePicture(const fs::path& folder, int size) {
  if (auto error = MakeFolder(folder)) return error;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size * size * 4));
  for (const std::uint32_t argb : IconPixels(size)) {
    for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
  }
  return WritePng((folder / "velt.png").string(), size, size, 4, rgba);
}

}  // namespace

std::optional<std::string> WriteIcons(const std::string& directory) {
  const fs::path root(directory);
  for (const int size : kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    if (auto error = WritePicture(root / name / "apps", size)) return error;
  }
  const fs::path scalable = root / "scalable" / "apps";
  if (auto error = MakeFolder(scalable)) return error;
  std::ofstream svg(scalable / "velt.svg", std::ios::binary);
  svg << IconSvg();
  if (!svg.flush()) return (scalable / "velt.svg").string() + " cannot be written";
  return std::nullopt;
}

}  // namespace velt::paint
