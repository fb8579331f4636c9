// SPDX-License-Identifier: MIT
#pragma once
// How a run of velt ends, as its exit status says it: every host and the command line use these.

namespace velt {

inline constexpr int kExitDone = 0;            // the game is over, or the window was closed
inline constexpr int kExitNoDataOrWindow = 1;  // a data file is missing or damaged, or no window
// A bad option or script, an output refused before the game starts, or the time limit.
inline constexpr int kExitBadInput = 2;
// The trace, a dump or a recording not written once the game is under way.
inline constexpr int kExitOutputFailed = 3;

}  // namespace velt
