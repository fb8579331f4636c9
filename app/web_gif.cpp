// SPDX-License-Identifier: MIT
// The page's "Save as GIF": a recording (or any script) played on a virtual clock, as `velt
// --headless --script FILE --gif OUT.gif` plays it, and its frames handed to the page packed in
// bytes, for the page's encoder to write as giflib writes them for the command line.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "game/run.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/gif_capture.h"
#include "platform/trace/script.h"

namespace {

std::vector<std::uint8_t> packed;
std::string problem;

void Put16(int value) {
  packed.push_back(static_cast<std::uint8_t>(value));
  packed.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutColours(const std::vector<std::uint32_t>& colours) {
  Put16(static_cast<int>(colours.size()));
  for (const std::uint32_t colour : colours) {
    for (int shift = 0; shift < 24; shift += 8) {
      packed.push_back(static_cast<std::uint8_t>(colour >> shift));
    }
  }
}

// Little-endian 16-bit numbers: the canvas's width and height, the global colours (their count,
// then red, green, blue each), the count of frames in two halves, low first; then each frame's
// left, top, width, height, delay in hundredths, its own colours (a count of 0 for none) and
// its width x height colour indices, row by row.
void Pack(const velt::trace::GifImage& image) {
  packed.clear();
  Put16(image.width);
  Put16(image.height);
  PutColours(image.colours);
  Put16(static_cast<int>(image.frames.size() & 0xFFFF));
  Put16(static_cast<int>(image.frames.size() >> 16));
  for (const velt::trace::GifFrame& frame : image.frames) {
    Put16(frame.rect.x);
    Put16(frame.rect.y);
    Put16(frame.rect.w);
    Put16(frame.rect.h);
    Put16(frame.delay_cs);
    PutColours(frame.colours);
    packed.insert(packed.end(), frame.indices.begin(), frame.indices.end());
  }
}

}  // namespace

extern "C" {

// Plays the script in `bytes` (as velt_run_script does, `time` and `mouse` standing for --time
// and --no-mouse) and packs its GIF at `scale` (1 to 3), `speed` times faster (1 to 16).
// Returns "" and the frames in velt_gif_bytes, or why the script cannot be played.
const char* velt_gif(const std::uint8_t* bytes, std::size_t length, const char* time, int mouse,
                     int scale, int speed) {
  problem.clear();
  packed.clear();
  try {
    if (length > velt::trace::kMaxScriptBytes) throw velt::trace::ScriptTooLong("the recording");
    velt::trace::StringSink trace;
    velt::HeadlessOptions options{.script = {reinterpret_cast<const char*>(bytes), length},
                                  .echo = &trace};
    if (*time != '\0') options.time_of_day_override_ns = velt::trace::TimeOfDayNamed(time);
    if (mouse >= 0) options.mouse_override = mouse != 0;
    velt::HeadlessHost host(std::move(options));
    velt::Pc pc(host);
    velt::trace::GifCapture capture({.scale = scale, .speed = speed},
                                    [&host] { return host.now_ns(); });
    capture.attach(pc.screen, pc.mouse);
    pc.watch(capture);
    velt::RunToEnd(pc, [&] { return velt::RunGame(pc, {.data_dirs = {"."}}); });
    Pack(capture.image());
  } catch (const std::exception& error) {
    problem = error.what();
  }
  return problem.c_str();
}

// The frames velt_gif packed, and their length in bytes.
const std::uint8_t* velt_gif_bytes() {
  return packed.data();
}
std::size_t velt_gif_length() {
  return packed.size();
}
}
