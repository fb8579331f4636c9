// SPDX-License-Identifier: MIT
#include "platform/headless/headless_host.h"

#include <optional>
#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/input_router.h"
#include "platform/trace/script.h"
#include "platform/trace/script_source.h"
#include "platform/trace/trace.h"

namespace velt {

struct HeadlessHost::State {
  explicit State(const HeadlessOptions& given, OpenedScript opened)
      : options(given),
        script(std::move(opened.reader)),
        trace({.echo = given.echo,
               .echo_name = given.echo_name,
               .dump_dir = given.dump_dir,
               .dump_every_wait = given.dump_every_wait,
               .png = given.png},
              [this] { return now; }),
        start_time_of_day_ns(opened.start.time_of_day_ns),
        mouse(opened.start.mouse) {
    for (const std::string& note : opened.start.notes) trace.line(note);
  }

  HeadlessOptions options;
  ScriptSource script;
  trace::RunTrace trace;
  InputRouter* router = nullptr;
  std::int64_t now = 0;
  std::int64_t start_time_of_day_ns = 0;
  bool mouse = true;

  // Moves the clock forward, never back, ending the run if the script has been silent for
  // longer than the time limit; returns the time now.
  std::int64_t Advance(std::int64_t to_ns) {
    const std::int64_t limit = script.last_delivery_tick() + options.max_ticks;
    if (TicksAt(to_ns) > limit) {
      now = std::max(now, TickStartNs(limit));
      router->end(kExitBadInput, "time limit");
    }
    now = std::max(now, to_ns);
    return now;
  }
};

namespace {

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

HeadlessHost::HeadlessHost(HeadlessOptions options)
    : state_(std::make_unique<State>(options, Opened(options))) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attach(const Screen& screen, const Mouse& mouse, InputRouter& input) {
  // The trace watches the run from the PC's input path, as every observer does.
  state_->trace.attach(screen, mouse);
  state_->router = &input;
  input.watch(state_->trace);
}

std::int64_t HeadlessHost::now_ns() {
  return state_->now;
}

std::int64_t HeadlessHost::time_of_day_ns() {
  return (state_->start_time_of_day_ns + state_->now) % kNsPerDay;
}

void HeadlessHost::wait_until(std::int64_t deadline_ns) {
  State& s = *state_;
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
  return state_->mouse;
}

// The mouse driver keeps the pointer's position itself; there is no real pointer to move.
void HeadlessHost::warp_pointer(int, int) {}

const std::vector<std::string>& HeadlessHost::trace() const {
  return state_->trace.lines();
}

void HeadlessHost::add_script(std::string_view lines) {
  trace::ScriptReader more{std::string(lines), false};
  while (more.next()) {
  }
  more.rewind();
  state_->script.append(std::move(more));
}

std::int64_t HeadlessHost::tick() const {
  return TicksAt(state_->now);
}

const std::optional<std::string>& HeadlessHost::output_failure() const {
  return state_->trace.output_failure();
}

}  // namespace velt
