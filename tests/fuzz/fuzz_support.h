// SPDX-License-Identifier: MIT
#pragma once
// What every fuzz target shares: a failed invariant stops the run loudly, with the input saved
// by the fuzzer for replay.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace velt::fuzz {

[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

inline void Check(bool holds, const std::string& what) {
  if (!holds) Broken(what);
}

// Whether a message is safe to show: printable ASCII only, and short.
inline bool Printable(const std::string& message, std::size_t longest) {
  if (message.size() > longest) return false;
  for (const unsigned char c : message) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace velt::fuzz
