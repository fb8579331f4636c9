// SPDX-License-Identifier: MIT
#include "tools/paint/icons.h"

#include <filesystem>
#include <fstream>

#include "platform/output/icon.h"
#include "tools/paint/png_file.h"

namespace velt::paint {

namespace fs = std::filesystem;

namespace {

// Writes the program's icons as PNG files in several sizes and as one SVG, making the folders they
// need first. Each step returns nothing when it succeeds and a message when it fails; the first
// message ends the work and goes up to the caller, and files already written stay.
std::optional<std::string> MakeFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return folder.string() + " cannot be made: " + ec.message();
  return std::nullopt;
}

std::optional<std::string> WritePicture(const fs::path& file, const std::vector<IconShape>& shapes,
                                        int size) {
  if (auto error = MakeFolder(file.parent_path())) return error;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size * size * 4));
  for (const std::uint32_t argb : PaintIconShapes(shapes, size)) {
    // Turns each pixel from alpha, red, green, blue into the order red, green, blue, alpha:
    // 0x80FF2010 gives FF, 20, 10, 80.
    for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(argb >> shift));
  }
  return WritePng(file.string(), size, size, 4, rgba);
}

}  // namespace

std::optional<std::string> WriteIcons(const std::string& directory) {
  const fs::path root(directory);
  for (const int size : kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    // Each size has its own folder: 48 would go to 48x48/apps/velt.png.
    if (auto error = WritePicture(root / name / "apps" / "velt.png", IconShapes(), size)) {
      return error;
    }
  }
  const fs::path scalable = root / "scalable" / "apps";
  if (auto error = MakeFolder(scalable)) return error;
  std::ofstream svg(scalable / "velt.svg", std::ios::binary);
  svg << IconSvg();
  // Flushing here brings out a failed write, or a file that never opened, while it can still be
  // reported.
  if (!svg.flush()) return (scalable / "velt.svg").string() + " cannot be written";
  return std::nullopt;
}

std::optional<std::string> WriteWebIcons(const std::string& directory) {
  const fs::path root(directory);
  for (const int size : {192, 512}) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    if (auto error = WritePicture(root / name, IconShapes(), size)) return error;
  }
  // The maskable icon has shapes of its own and comes in one size.
  return WritePicture(root / "icon-maskable.png", MaskableIconShapes(), 512);
}

}  // namespace velt::paint
