// SPDX-License-Identifier: MIT
#pragma once
// PNG files for people: the preview and the icons.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velt::paint {

// `channels` 3 (RGB) or 4 (RGBA), 8 bits each, rows from the top; a message on failure.
std::optional<std::string> WritePng(const std::string& path, int width, int height, int channels,
                                    const std::vector<std::uint8_t>& bytes);

}  // namespace velt::paint
