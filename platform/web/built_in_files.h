// SPDX-License-Identifier: MIT
#pragma once
// The data files built into the page (the build writes their bytes out as a source of its own,
// from assets/): the page's whole disk, in its one folder.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velt {

struct BuiltInFile {
  const char* name;  // "VELT.COL"
  std::span<const std::uint8_t> bytes;
};

std::span<const BuiltInFile> BuiltInFiles();

}  // namespace velt
