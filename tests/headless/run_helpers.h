// SPDX-License-Identifier: MIT
#pragma once
// A headless run of a tiny program in place of the game, so these tests stand on their own.

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "support/headless_trace.h"

namespace velt::testing_support {

struct Outcome {
  int code = 0;
  std::vector<std::string> trace;
};

// The program may look at the host it runs on, too.
inline Outcome RunProgram(const HeadlessOptions& options,
                          const std::function<int(Pc&, HeadlessHost&)>& program,
                          trace::TraceOptions trace_options = {}) {
  HeadlessHost host(options);
  Pc pc(host);
  HeadlessTrace trace(pc, host, std::move(trace_options));
  Outcome outcome;
  outcome.code = RunToEnd(pc, [&] { return program(pc, host); });
  outcome.trace = trace.lines();
  return outcome;
}

inline Outcome RunProgram(const HeadlessOptions& options, const std::function<int(Pc&)>& program,
                          trace::TraceOptions trace_options = {}) {
  return RunProgram(
      options, [&](Pc& pc, HeadlessHost&) { return program(pc); }, std::move(trace_options));
}

// A program that reads keys until the host ends the run.
inline int ReadKeysForever(Pc& pc) {
  for (;;) pc.keyboard.ReadKey();
}

}  // namespace velt::testing_support
