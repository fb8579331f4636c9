// SPDX-License-Identifier: MIT
#include "platform/headless/headless_host.h"

#include <optional>
#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/input_router.h"
#include "platform/trace/script.h"
#include "platform/trace/script_source.h"

namespace velt {

// The script, the start settings and the virtual clock of one run. The router is null until
// attach, and both waits dereference it, so attach has to come first.
struct HeadlessHost::State {
  State(OpenedScript opened, std::int64_t limit)
      : script(std::move(opened.reader)), start(std::move(opened.start)), max_ticks(limit) {}

  ScriptSource script;
  trace::RunStart start;
  std::int64_t max_ticks;
  InputRouter* router = nullptr;
  std::int64_t now = 0;

  // Moves the clock forward, never back, ending the run if the script has been silent for
  // longer than the time limit; returns the time now.
  std::int64_t Advance(std::int64_t to_ns) {
    // The limit counts from the last delivered input, not from the start, so a long script can
    // play for any time. With the last input at tick 100 and max_ticks 64800, the run may reach
    // tick 64900. Going beyond it sets the clock to the start of that tick before the run is
    // ended.
    const std::int64_t limit = script.last_delivery_tick() + max_ticks;
    if (TicksAt(to_ns) > limit) {
      now = std::max(now, TickStartNs(limit));
      router->end(kExitBadInput, "time limit");
    }
    now = std::max(now, to_ns);
    return now;
  }
};

namespace {

// Runs before the State is made, so a bad start time or script leaves no half-built host behind.
// The last second accepted is 86399.
OpenedScript Opened(const HeadlessOptions& options) {
  const std::int64_t start_s = options.start_time_of_day_s.value_or(kDefaultStartNs / kNsPerSecond);
  if (start_s < 0 || start_s >= kSecondsPerDay) {
    throw std::invalid_argument("start time " + std::to_string(start_s) +
                                " s is not within a day (0 to 86399)");
  }
  return OpenScript(options.script, "", options.time_of_day_override_ns, options.mouse_override,
                    start_s * kNsPerSecond, options.mouse);
}

}  // namespace

HeadlessHost::HeadlessHost(OpenedScript script, std::int64_t max_ticks)
    : state_(std::make_unique<State>(std::move(script), max_ticks)) {}

HeadlessHost::HeadlessHost(const HeadlessOptions& options)
    : HeadlessHost(Opened(options), options.max_ticks) {}

// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attach(const Screen&, const Mouse&, InputRouter& input) {
  state_->router = &input;
}

std::int64_t HeadlessHost::now_ns() {
  return state_->now;
}

std::int64_t HeadlessHost::time_of_day_ns() {
  // Wraps at midnight: two seconds after a start at 23:59:59 it is 00:00:01.
  return (state_->start.time_of_day_ns + state_->now) % kNsPerDay;
}

void HeadlessHost::wait_until(std::int64_t deadline_ns) {
  State& s = *state_;
  // The script source moves the clock only through Advance, so the time limit is checked at each
  // step.
  s.script.timed_wait(deadline_ns, *s.router, [&s](std::int64_t t) { return s.Advance(t); });
}

void HeadlessHost::wait_input() {
  State& s = *state_;
  s.script.input_wait(
      *s.router, [&s](std::int64_t t) { return s.Advance(t); }, [&s] { return s.now; });
}

// What sounds is traced from the PC.
void HeadlessHost::sound(const Sound&) {}

bool HeadlessHost::has_mouse() {
  return state_->start.mouse;
}

// The mouse driver keeps the pointer's position itself; there is no real pointer to move.
void HeadlessHost::warp_pointer(int, int) {}

const std::vector<std::string>& HeadlessHost::notes() const {
  return state_->start.notes;
}

void HeadlessHost::add_script(std::string_view lines) {
  trace::ScriptReader more{std::string(lines), false};
  // Reads the new lines through once, so that a bad one throws before anything is appended and the
  // script being played stays as it was. The rewind then makes them available again for delivery.
  while (more.next()) {
  }
  more.rewind();
  state_->script.append(std::move(more));
}

std::int64_t HeadlessHost::tick() const {
  return TicksAt(state_->now);
}

}  // namespace velt
