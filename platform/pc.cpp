// SPDX-License-Identifier: MIT
#include "platform/pc.h"

namespace velt {

// Wires the devices to the host through a wrapper whose waits first tell the observers and check
// the run.
Pc::Pc(Host& host)
    : watched_(host, router_, observers_),
      mouse(watched_),
      clock(watched_),
      keyboard(watched_, mouse),
      speaker(watched_, clock, observers_),
      router_(*this, mouse, observers_) {
  screen.set_observer(&observers_);
  host.attach(screen, mouse, router_);
}

void Pc::Watched::wait_until(std::int64_t deadline_ns) {
  observers_.wait();
  router_.check(true);
  host_.wait_until(deadline_ns);
}

void Pc::Watched::wait_input() {
  observers_.wait();
  router_.check(true);
  observers_.input_wait();
  // Checked again so that whatever input_wait set off counts before the host waits.
  router_.check(false);
  host_.wait_input();
}

}  // namespace velt
