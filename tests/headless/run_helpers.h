// SPDX-License-Identifier: MIT
#pragma once
// A headless run of a tiny program in place of the game, so these tests stand on their own.

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/pc.h"

namespace velt::testing_support {

struct Outcome {
  int code = 0;
  std::vector<std::string> trace;
};

// The program may look at the host it runs on, too.
inline Outcome RunProgram(HeadlessOptions options,
                          const std::function<int(Pc&, HeadlessHost&)>& program) {
  HeadlessHost host(std::move(options));
  Pc pc(host);
  Outcome outcome;
  outcome.code = RunToEnd(pc, [&] { return program(pc, host); });
  outcome.trace = host.trace();
  return outcome;
}

inline Outcome RunProgram(HeadlessOptions options, const std::function<int(Pc&)>& program) {
  return RunProgram(std::move(options), [&](Pc& pc, HeadlessHost&) { return program(pc); });
}

// A program that reads keys until the host ends the run.
inline int ReadKeysForever(Pc& pc) {
  for (;;) pc.keyboard.ReadKey();
}

}  // namespace velt::testing_support
