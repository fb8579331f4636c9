// SPDX-License-Identifier: MIT
#pragma once
// What the command line asks of the game's window, whichever library draws it.

#include <string>

namespace velt {

struct DesktopOptions {
  bool pixel_perfect = false;  // whole multiples with square pixels instead of 4:3
  bool fullscreen = false;
  std::string title = "Velt";  // "Velt: replay" for a replay
};

}  // namespace velt
