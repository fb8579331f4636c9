// SPDX-License-Identifier: MIT
#pragma once
// --gif and the options that shape the GIF: parsed here, the capture attached to a run here.

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pc.h"
#include "platform/trace/gif_capture.h"
#include "platform/trace/output_file.h"

namespace velt::app {

struct GifCommandLine {
  std::string path;  // empty: no GIF
  bool once = false;
  int speed = 1;
  int scale = 1;
  std::string moves;  // "FROM-TO", "FROM-"
};

void DefineGifOptions(CLI::App& app, GifCommandLine& line);

// The GIF's file, opened and emptied before the run, its capture, and the file written once the
// run has ended. An empty `path` makes none; a file that cannot be written is said on standard
// error.
class GifOutput {
 public:
  // False, with the reason said, when the GIF cannot be written: the run is refused.
  bool open(const GifCommandLine& line);
  // Captures the run on `pc`, on the clock `now` reads.
  void watch(Pc& pc, std::function<std::int64_t()> now);
  // After the run: writes the GIF; false, with the reason said, when it cannot.
  bool write();

 private:
  // Keeps the capture to the moves asked for, by the panel's move counter.
  class MovesKept final : public RunObserver {
   public:
    void on_text(TextWriter writer, int row, int column, std::string_view text) override;
    trace::GifCapture* capture = nullptr;
    int first = 0, last = 0;
  };

  std::optional<trace::OutputFile> file_;
  trace::GifTiming timing_;
  bool loop_ = true;
  std::optional<trace::GifCapture> capture_;
  std::optional<MovesKept> moves_;
};

}  // namespace velt::app
