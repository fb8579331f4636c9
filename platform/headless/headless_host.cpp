#include "platform/headless/headless_host.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/headless/feed.h"
#include "platform/headless/script.h"
#include "platform/headless/trace.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace velt {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 3600;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

}  // namespace

struct HeadlessHost::State {
  explicit State(const HeadlessOptions& given)
      : options(given),
        trace({.echo = given.echo,
               .echo_name = given.echo_name,
               .dump_dir = given.dump_dir,
               .dump_every_wait = given.dump_every_wait,
               .png = given.png},
              [this] { return now; }) {}

  HeadlessOptions options;
  headless::ScriptFeed feed;
  headless::RunTrace trace;
  InputSink* input = nullptr;
  std::int64_t now = 0;
  std::int64_t start_time_of_day_ns = 0;
  bool mouse = true;

  // Moves the clock forward, never back, ending the run if the script has been silent for
  // longer than the time limit.
  void Advance(std::int64_t to_ns) {
    const std::int64_t limit = feed.last_delivery_tick() + options.max_ticks;
    if (TicksAt(to_ns) > limit) {
      now = std::max(now, TickStartNs(limit));
      trace.end(2, "time limit");
    }
    now = std::max(now, to_ns);
  }

  // Hands the first event to the program; returns whether it was input (a key or the mouse).
  bool Deliver() { return trace.deliver(feed.take(now), input); }

  // Everything whose time has come by now, so that keys typed ahead all reach the buffer.
  void DeliverDue() {
    while (feed.due_by(now)) Deliver();
  }
};

HeadlessHost::HeadlessHost(HeadlessOptions options) : state_(std::make_unique<State>(options)) {
  if (options.start_time_of_day_s < 0 || options.start_time_of_day_s >= kSecondsPerDay) {
    throw std::invalid_argument("start time " + std::to_string(options.start_time_of_day_s) +
                                " s is not within a day (0 to 86399)");
  }
  State& s = *state_;
  const headless::Script script = headless::ReadScript(options.script);
  s.feed.append(script.events);
  const headless::RunStart start =
      headless::StartOfRun(script, options.start_time_of_day_s * kNsPerSecond, options.mouse,
                           options.time_of_day_override_ns, options.mouse_override);
  s.start_time_of_day_ns = start.time_of_day_ns;
  s.mouse = start.mouse;
  for (const std::string& note : start.notes) s.trace.line(note);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attach(const Screen& screen, const Mouse& mouse, InputSink& input) {
  state_->trace.attach(screen, mouse);
  state_->input = &input;
}

std::int64_t HeadlessHost::now_ns() {
  return state_->now;
}

std::int64_t HeadlessHost::time_of_day_ns() {
  const std::int64_t day_ns = kSecondsPerDay * kNsPerSecond;
  return (state_->start_time_of_day_ns + state_->now) % day_ns;
}

void HeadlessHost::wait_until(std::int64_t deadline_ns) {
  State& s = *state_;
  s.trace.check();
  if (s.feed.due_by(deadline_ns)) {
    s.Advance(*s.feed.due_ns());
  } else {
    s.Advance(deadline_ns);
  }
  s.DeliverDue();
}

void HeadlessHost::wait_input() {
  State& s = *state_;
  s.trace.check();
  s.trace.input_wait();
  for (;;) {
    if (s.feed.empty()) s.trace.end(0, "script finished");
    if (const auto due = s.feed.due_ns()) s.Advance(*due);
    if (s.Deliver()) break;
  }
  s.DeliverDue();
}

void HeadlessHost::sound(const Sound& sound) {
  state_->trace.sound(sound);
}

bool HeadlessHost::has_mouse() {
  return state_->mouse;
}

// The mouse driver keeps the pointer's position itself; there is no real pointer to move.
void HeadlessHost::warp_pointer(int, int) {}

void HeadlessHost::finish(int exit_code) {
  state_->trace.finish(exit_code);
}

void HeadlessHost::on_text(TextWriter writer, int row, int column, std::string_view text) {
  state_->trace.text(writer, row, column, text);
}

void HeadlessHost::on_mode(ScreenMode mode) {
  state_->trace.mode(mode);
}

const std::vector<std::string>& HeadlessHost::trace() const {
  return state_->trace.lines();
}

void HeadlessHost::write_trace(std::ostream& out) const {
  for (const std::string& line : state_->trace.lines()) out << line << '\n';
}

void HeadlessHost::add_script(std::string_view lines) {
  state_->feed.append(headless::ParseScript(lines));
}

std::int64_t HeadlessHost::tick() const {
  return TicksAt(state_->now);
}

const std::optional<std::string>& HeadlessHost::output_failure() const {
  return state_->trace.output_failure();
}

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 32 && byte < 127) {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    }
  }
  return out + "\"";
}

}  // namespace velt
