// SPDX-License-Identifier: MIT
#include "platform/trace/feed.h"

#include "platform/devices/clock.h"

namespace velt::trace {

void ScriptFeed::append(const std::vector<ScriptEvent>& events) {
  events_.insert(events_.end(), events.begin(), events.end());
}

std::optional<std::int64_t> ScriptFeed::due_ns() const {
  if (events_.empty() || !events_.front().delay) return std::nullopt;
  return NanoTickStartNs(last_delivery_tick_ * kNanoTicksPerTick + *events_.front().delay);
}

bool ScriptFeed::due_by(std::int64_t ns) const {
  const std::optional<std::int64_t> due = due_ns();
  return due && *due <= ns;
}

ScriptEvent ScriptFeed::take(std::int64_t now_ns) {
  ScriptEvent event = std::move(events_.front());
  events_.pop_front();
  last_delivery_tick_ = TicksAt(now_ns);
  return event;
}

}  // namespace velt::trace
