// SPDX-License-Identifier: MIT
#pragma once
// A picture of the artwork as a player sees it: every index through the colour table, on a
// screen of 4:3 like the monitors the game was made for.

#include <optional>
#include <string>

#include "tools/paint/painter.h"

namespace velt::paint {

// Writes a PNG `width` pixels wide and 3/4 of that high; a message on failure.
std::optional<std::string> WritePreview(const Artwork& art, const std::string& path, int width);

}  // namespace velt::paint
