// SPDX-License-Identifier: MIT
#include "platform/trace/feed.h"

#include <algorithm>

#include "platform/devices/clock.h"

namespace velt::trace {

void ScriptFeed::append(const std::vector<ScriptEvent>& events) {
  // One by one: a deque's insertion of a range would be a few KB of the page's program.
  for (const ScriptEvent& event : events) events_.push_back(event);
}

std::optional<std::int64_t> ScriptFeed::due_ns() const {
  if (events_.empty() || !events_.front().delay) return std::nullopt;
  // Due past the clock's last tick is due just past it, where a run has ended.
  constexpr std::int64_t kBeyond = (kLastTick + 1) * kNanoTicksPerTick;
  const std::int64_t delay = *events_.front().delay;
  const std::int64_t from = std::min(last_delivery_tick_, kLastTick + 1) * kNanoTicksPerTick;
  return NanoTickStartNs(delay > kBeyond - from ? kBeyond : from + delay);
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
