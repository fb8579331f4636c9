// SPDX-License-Identifier: MIT
#pragma once
// A run put together in one place, for the window, the page and the headless host alike: what
// watches it besides the game (its trace, its recorder, its narrator, each when asked for),
// attached to the PC in the order they hear it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "narration/narrator.h"
#include "platform/pc.h"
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

  // Puts them on the PC that runs on `host`: the recorder first, then the trace, headed by
  // `notes` (what the command line changed of a script's start), then the narrator.
  void attach(Pc& pc, Host& host, const std::vector<std::string>& notes = {});
  // Why the trace or a dump could not be written, if that happened.
  std::optional<std::string> output_failure() const;

 private:
  Host* host_ = nullptr;
  std::optional<trace::RunTrace> trace_;
};

}  // namespace velt::app
