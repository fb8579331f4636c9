// SPDX-License-Identifier: MIT
#pragma once
// --gif and the options that shape the GIF, as the command line reads them, and the GIF's file:
// opened before the run, written once it has ended.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/trace/gif_frames.h"
#include "platform/trace/output_file.h"

namespace velt::app {

struct GifCommandLine {
  std::string path;  // empty: no GIF
  bool once = false;
  int speed = 1;
  int scale = 1;
  std::string moves;  // "FROM-TO", "FROM-"
};

// The moves --gif-moves keeps, first and last: "20-40", or "20-" to the end; from 1 on.
std::optional<std::pair<int, int>> GifMoves(std::string_view text);

// The GIF's file, opened and emptied before the run. Throws trace::OutputError when it cannot
// be written.
class GifFile {
 public:
  explicit GifFile(const GifCommandLine& line);
  // Writes the frames once the run has ended; what went wrong when they could not be written.
  std::optional<std::string> write(const trace::GifImage& image);

 private:
  trace::OutputFile file_;
  bool loop_;
};

}  // namespace velt::app
