#pragma once
// The game from start-up to the end of the program.

#include <string>

#include "platform/pc.h"

namespace velt {

struct GameOptions {
  std::string data_dir = ".";  // where VELT.COL and VELT.SCR are found
};

// Plays the whole program on the PC; returns its exit code (0, or 1 when a data file is missing
// or damaged). A RunEnded thrown by the host passes through.
int RunGame(Pc& pc, const GameOptions& options);

}  // namespace velt
