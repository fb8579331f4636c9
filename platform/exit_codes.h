#pragma once
// How a run of velt ends, as its exit status says it: every host and the command line use these.

namespace velt {

inline constexpr int kExitDone = 0;           // the game is over, or the window was closed
inline constexpr int kExitNoDataOrWindow = 1;  // a data file is missing or damaged, or no window
inline constexpr int kExitBadInput = 2;        // a bad option or script, or the time limit
inline constexpr int kExitOutputFailed = 3;    // the trace, a dump or a recording not written

}  // namespace velt
