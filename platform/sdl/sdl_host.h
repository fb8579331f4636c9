#pragma once
// The desktop host: an SDL2 window, the keyboard and mouse, and the speaker through SDL audio.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/trace.h"
#include "platform/host.h"

namespace velt {

struct DesktopOptions {
  bool mouse = true;           // false: play as without a mouse driver
  bool pixel_perfect = false;  // whole multiples with square pixels instead of 4:3
  bool fullscreen = false;
  int speed = 1;  // the game's clock runs this many times faster (1 to 16; 4 at least on Tab)
  std::string record{};                         // write a recording of the game to this file
  std::string program = "velt";                 // the program and its version, for the recording
  headless::TraceOptions trace{.keep = false};  // the trace (nowhere unless given) and dumps
  std::vector<std::string> trace_notes{};       // lines that open the trace
  // Plays these events in place of the player's input, who keeps only Esc and the host keys.
  std::optional<std::vector<headless::ScriptEvent>> replay{};
  // The time of day at the start; none: the real one.
  std::optional<std::int64_t> time_of_day_ns{};
};

// Opens the window. Throws std::runtime_error with a message for the player when no display can
// be opened (SDL would otherwise quietly run unseen on an offscreen driver), or when the
// recording, the trace's dump folder cannot be written.
std::unique_ptr<Host> OpenDesktopHost(const DesktopOptions& options);

}  // namespace velt
