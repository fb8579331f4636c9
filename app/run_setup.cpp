// SPDX-License-Identifier: MIT
#include "app/run_setup.h"

namespace velt::app {

void Watchers::attach(Pc& pc, Host& host, const std::vector<std::string>& notes) {
  host_ = &host;
  if (recorder) pc.watch(*recorder);
  if (trace_) {
    for (const std::string& note : notes) trace_->line(note);
    pc.watch(*trace_);
    trace_->attach(pc.screen, pc.mouse);
  }
  if (narrator) {
    pc.watch(*narrator);
    narrator->attach(pc.screen, pc.mouse);
  }
}

std::optional<std::string> Watchers::output_failure() const {
  return trace_ ? trace_->output_failure() : std::nullopt;
}

}  // namespace velt::app
