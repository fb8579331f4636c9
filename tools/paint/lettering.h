// SPDX-License-Identifier: MIT
#pragma once
// Our own 5 x 7 capitals for the title, the legend and the end banner. The game's own text is
// drawn by the game in its 8 x 8 font; this lettering is part of the picture.

#include <functional>
#include <string_view>

#include "tools/paint/canvas.h"

namespace velt::paint {

inline constexpr int kLetterWidth = 5;
inline constexpr int kLetterHeight = 7;

// Calls `ink` for every set pixel of the text at `scale`, with its position and the row within
// the letter (0 top .. 7 scale - 1), so the caller can shade. Letters are `scale` pixels apart.
void Letter(std::string_view text, int x, int y, int scale,
            const std::function<void(int x, int y, int row)>& ink);
int TextWidth(std::string_view text, int scale);

}  // namespace velt::paint
