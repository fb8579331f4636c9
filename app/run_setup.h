// SPDX-License-Identifier: MIT
#pragma once
// A run put together in one place, for the window, the page and the headless host alike: what
// watches it besides the game (its trace, its recorder, its narrator, each when asked for),
// attached to the PC in the order they hear it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "narration/narrator.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "platform/trace/gif_capture.h"
#include "platform/trace/recorder.h"
#include "platform/trace/trace.h"

namespace velt::app {

class Watchers {
 public:
  // The run's trace, its ticks read from the host it is attached with. Throws
  // trace::OutputError when its dump folder could not be made.
  void trace(trace::TraceOptions options) {
    trace_.emplace(std::move(options), [this] { return host_ != nullptr ? host_->now_ns() : 0; });
  }
  std::optional<trace::RunTrace>& trace() { return trace_; }
  std::optional<trace::Recorder> recorder;
  std::optional<Narrator> narrator;
  // The run as a GIF's frames, of moves `first` to `last` only when asked (by the panel's move
  // counter); on the host's clock, as the trace.
  void gif(trace::GifTiming timing, std::optional<std::pair<int, int>> moves = std::nullopt);
  // Its frames, once the run has ended; none without a GIF.
  const trace::GifImage* gif_image() const { return gif_ ? &gif_->image() : nullptr; }

  // Puts them on the PC that runs on `host`: the recorder first, then the trace, headed by
  // `notes` (what the command line changed of a script's start), then the narrator.
  void attach(Pc& pc, Host& host, const std::vector<std::string>& notes = {});
  // Why the trace or a dump could not be written, if that happened.
  std::optional<std::string> output_failure() const;

 private:
  // Keeps the GIF to the moves asked for, by the panel's move counter.
  class GifMoves final : public RunObserver {
   public:
    GifMoves(trace::GifCapture& capture, std::pair<int, int> moves)
        : capture_(capture), moves_(moves) {}
    void on_text(TextWriter writer, int row, int column, std::string_view text) override;

   private:
    trace::GifCapture& capture_;
    std::pair<int, int> moves_;
  };

  Host* host_ = nullptr;
  std::optional<trace::RunTrace> trace_;
  std::optional<trace::GifCapture> gif_;
  std::optional<GifMoves> gif_moves_;
};

}  // namespace velt::app
