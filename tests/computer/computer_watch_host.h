// SPDX-License-Identifier: MIT
#pragma once
// A headless host that also watches what happens between the trace lines: which squares show the
// turning picture or the travelling box, in what order, and where the pointer stands at every
// sound.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "support/headless_trace.h"
#include "support/watching_host.h"

namespace velt::testing {

struct HeardSound {
  std::int64_t tick = 0;
  int hz = 0;  // 0 for the bell
  int pointer_x = 0;
  int pointer_y = 0;
  bool pointer_visible = false;
};

// A headless host watched at every wait and sound.
class ComputerWatch {
 public:
  explicit ComputerWatch(HeadlessOptions options);

  HeadlessHost inner;
  play::WatchingHost watching{inner};  // the host the PC runs on
  // What the run traces, once the PC is there to watch (`Trace`).
  std::optional<testing_support::HeadlessTrace> trace;
  void Trace(Pc& pc) { trace.emplace(pc, inner); }
  std::vector<HeardSound> sounds;
  // Board squares (c, r) in the order they came to show, during a wait, the turning picture and
  // the travelling box.
  std::vector<std::pair<int, int>> turning;
  std::vector<std::pair<int, int>> boxed;

 private:
  void Look();
  void Hear(const Sound& sound);

  std::vector<std::pair<int, int>> turning_now_;
  std::vector<std::pair<int, int>> boxed_now_;
};

}  // namespace velt::testing
