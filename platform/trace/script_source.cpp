// SPDX-License-Identifier: MIT
#include "platform/trace/script_source.h"

#include <stdexcept>
#include <utility>

namespace velt {

// Script events reach the input router from here, pulled from the front reader whenever the feed
// is empty; a reader that has run out is dropped for the next. The calls that ask or hand over
// refill first, so the feed is empty only when nothing is left. Opening a script reads it through
// once, then rewinds it for the run.
void ScriptSource::fill() {
  while (feed_.empty() && !readers_.empty()) {
    if (std::optional<InputEvent> event = readers_.front().next()) {
      feed_.append({std::move(*event)});
    } else {
      readers_.pop_front();
    }
  }
}

bool ScriptSource::finished() {
  fill();
  return feed_.empty();
}

std::optional<std::int64_t> ScriptSource::due_ns() {
  fill();
  return feed_.due_ns();
}

bool ScriptSource::hand_over_next(std::int64_t at_ns, InputRouter& router) {
  fill();
  router.post(feed_.take(at_ns));
  return router.hand_over(at_ns);
}

void ScriptSource::hand_over_due(std::int64_t at_ns, InputRouter& router) {
  for (fill(); feed_.due_by(at_ns); fill()) hand_over_next(at_ns, router);
}

OpenedScript OpenScript(std::string text, std::string_view name, std::optional<std::int64_t> time,
                        std::optional<bool> mouse, std::int64_t default_time_ns,
                        bool default_mouse) {
  const auto named = [&name](const std::exception& error) {
    return std::invalid_argument(name.empty() ? std::string(error.what())
                                              : std::string(name) + ": " + error.what());
  };
  // Checked outside the `try`, since this message already holds the name and `named` would put it
  // in front again.
  if (text.size() > trace::kMaxScriptBytes) {
    throw trace::ScriptTooLong(name.empty() ? "the script" : "the script " + std::string(name));
  }
  try {
    trace::ScriptReader reader(std::move(text));
    // Each event is thrown away: reading to the end finds the first bad line and completes the
    // head that `StartOfRun` needs.
    while (reader.next()) {
    }
    trace::RunStart start =
        trace::StartOfRun(reader.head(), default_time_ns, default_mouse, time, mouse);
    reader.rewind();
    return {std::move(reader), std::move(start)};
  } catch (const std::invalid_argument& error) {
    throw named(error);
  }
}

}  // namespace velt
