// SPDX-License-Identifier: MIT
// The game in a web page. The page calls in here (the build exports these functions by name):
// velt_still shows the still picture the page opens on, velt_play runs the program once the
// player's first gesture has allowed sound, and velt_run_script plays a script on a virtual
// clock, as `velt --headless` does, for the tests.

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/run.h"
#include "platform/devices/font.h"
#include "platform/headless/headless_host.h"
#include "platform/trace/script.h"
#include "platform/keys/key_table.h"
#include "platform/pc.h"
#include "platform/web/web_host.h"

namespace {

// The data files are built into the page, in the current folder of its file system.
constexpr const char* kDataDir = ".";

}  // namespace

extern "C" {

int velt_still() {
  const bool shown = velt::ShowFirstFrame(
      [](velt::Pc& pc) { return velt::RunGame(pc, {.data_dirs = {kDataDir}}); });
  return shown ? 1 : 0;
}

// The KeyboardEvent.code of a key the PC has, by its usage (the page asks for all of them once
// and keeps the table); null for other usages.
const char* velt_key_code(int usage) {
  static std::string code;
  code = velt::CodeForUsage(usage);
  return code.empty() ? nullptr : code.c_str();
}

// The eight rows of our glyph for a character, so that the page's tests can read the canvas as
// text with the game's own font.
const std::uint8_t* velt_glyph(int character) {
  return velt::GlyphFor(static_cast<std::uint8_t>(character)).data();
}

// Plays the program to its end; returns its exit code.
int velt_play(int mouse) {
  const auto host = velt::OpenWebHost({.mouse = mouse != 0});
  velt::Pc pc(*host);
  return velt::RunToEnd(pc, [&] { return velt::RunGame(pc, {.data_dirs = {kDataDir}}); });
}

// The trace of a script, byte for byte what `velt --headless` writes for it, or a line starting
// "error: " for a script that cannot be run. `time` (HH:MM:SS, or empty) and `mouse` (0 or 1, or
// -1) stand for the command line's --time and --no-mouse.
const char* velt_run_script(const char* script, const char* time, int mouse) {
  static std::string trace;
  std::ostringstream out;
  try {
    velt::HeadlessOptions options{.script = script, .echo = &out};
    if (*time != '\0') {
      options.time_of_day_override_ns = velt::trace::TimeOfDayNamed(time);
      if (!options.time_of_day_override_ns)
        throw std::invalid_argument("not a time: " + std::string(time));
    }
    if (mouse >= 0) options.mouse_override = mouse != 0;
    velt::HeadlessHost host(std::move(options));
    velt::Pc pc(host);
    velt::RunToEnd(pc, [&] { return velt::RunGame(pc, {.data_dirs = {kDataDir}}); });
    trace = out.str();
  } catch (const std::exception& error) {
    trace = std::string("error: ") + error.what() + "\n";
  }
  return trace.c_str();
}
}

int main() {
  return 0;
}
