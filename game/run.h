// SPDX-License-Identifier: MIT
#pragma once
// The game from start-up to the end of the program.

#include <string>
#include <vector>

#include "platform/pc.h"

namespace velt {

struct GameOptions {
  // Where VELT.COL and VELT.SCR are looked for, in order (DataFolders makes the program's list).
  std::vector<std::string> data_dirs{"."};
};

// Plays the whole program on the PC; returns its exit code (kExitDone, or kExitNoDataOrWindow
// when a data file is missing or damaged, and then `failure` says why, for the player). A
// RunEnded thrown by the host passes through.
int RunGame(Pc& pc, const GameOptions& options, std::string& failure);
// The same where nobody is told why.
int RunGame(Pc& pc, const GameOptions& options);

}  // namespace velt
