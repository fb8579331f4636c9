// SPDX-License-Identifier: MIT
#pragma once
// The command line: its options, and its refusals, each an exit code and a message.

#include <cstdint>
#include <optional>
#include <string>

#include "app/gif_options.h"
#include "platform/headless/headless_host.h"

namespace velt::app {

struct CommandLine {
  bool headless = false;
  std::string script;
  std::string trace;
  std::string dump_dir;
  bool dump_every_wait = false;
  bool png = false;
  std::optional<std::int64_t> time;  // --time, when given
  std::optional<bool> mouse;         // false with --no-mouse
  std::int64_t max_ticks = kDefaultMaxTicks;
  std::string data_dir;  // empty: the game searches its usual folders
  bool pixel_perfect = false;
  bool fullscreen = false;
  bool speak = false;
  std::string record;
  std::string replay;
  int speed = 1;
  GifCommandLine gif;
};

// A run that cannot be: what the program says ("velt: " before it) and the exit code it ends
// with. Thrown wherever a run is refused; main() alone catches it.
struct Refusal {
  int exit_code;
  std::string message;
};

// The command line read and checked; none when it asked for the help or the version, which are
// printed. Throws Refusal.
std::optional<CommandLine> ReadCommandLine(int argc, char** argv);

}  // namespace velt::app
