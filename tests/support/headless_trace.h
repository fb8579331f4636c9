// SPDX-License-Identifier: MIT
#pragma once
// The trace of a headless run as the command line writes it: it watches the PC before anything
// else does, headed by the notes of the script's start.

#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/trace.h"

namespace velt::testing_support {

class HeadlessTrace {
 public:
  HeadlessTrace(Pc& pc, HeadlessHost& host, trace::TraceOptions options = {})
      : trace_(std::move(options), [&host] { return host.now_ns(); }) {
    for (const std::string& note : host.notes()) trace_.line(note);
    pc.watch(trace_);
    trace_.attach(pc.screen, pc.mouse);
  }
  HeadlessTrace(const HeadlessTrace&) = delete;
  HeadlessTrace& operator=(const HeadlessTrace&) = delete;

  const std::vector<std::string>& lines() const { return trace_.lines(); }
  const trace::RunTrace& trace() const { return trace_; }

 private:
  trace::RunTrace trace_;
};

}  // namespace velt::testing_support
