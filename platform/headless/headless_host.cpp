#include "platform/headless/headless_host.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/clock.h"
#include "platform/headless/dump.h"
#include "platform/headless/script.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace velt {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 3600;
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

const char* WriterWord(TextWriter writer) {
  switch (writer) {
    case TextWriter::PrintText:
      return "text";
    case TextWriter::PrintAt:
      return "printat";
    case TextWriter::WriteAttrText:
      return "attrtext";
  }
  return "text";
}

std::string Padded(std::int64_t tick) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%06lld ", static_cast<long long>(tick));
  return buffer;
}

}  // namespace

struct HeadlessHost::State {
  HeadlessOptions options;
  std::deque<headless::ScriptEvent> events;
  const Screen* screen = nullptr;
  const Mouse* mouse = nullptr;
  InputSink* input = nullptr;
  std::int64_t now = 0;
  std::int64_t last_delivery_tick = 0;
  std::vector<std::string> trace;
  std::optional<int> ended;  // the exit code, once the end line is written
  std::optional<std::string> output_failure;
  bool echo_failed = false;  // the trace itself: nothing more is sent where it cannot go
  int dumps = 0;

  std::int64_t tick() const { return TicksAt(now); }

  // Never throws: a text or the end line may be traced where the run cannot be ended. The
  // next wait ends it instead.
  void Trace(const std::string& line) {
    trace.push_back(Padded(tick()) + line);
    if (options.echo == nullptr || echo_failed) return;
    *options.echo << trace.back() << '\n' << std::flush;
    if (!*options.echo) {
      echo_failed = true;
      if (!output_failure) {
        output_failure = "cannot write " + options.echo_name + headless::ErrnoReason();
      }
    }
  }

  // At every wait: a run that has ended stays ended, and one that lost its output ends now.
  void Continue() {
    if (ended) throw RunEnded(*ended);
    if (output_failure) End(kExitOutputFailed, "output not written");
  }

  [[noreturn]] void End(int code, const std::string& why) {
    if (!ended) {
      Trace("end " + std::to_string(code) + " " + why);
      ended = code;
    }
    throw RunEnded(*ended);
  }

  void Dump(const std::string& name) {
    ++dumps;
    if (options.dump_dir.empty() || screen == nullptr) return;
    char number[16];
    std::snprintf(number, sizeof number, "%04d-", dumps);
    const std::filesystem::path stem = std::filesystem::path(options.dump_dir) / (number + name);
    try {
      headless::WriteDump(stem.string(), *screen, *mouse, options.png);
    } catch (const std::runtime_error& error) {
      output_failure = error.what();
      End(kExitOutputFailed, "dump not written");
    }
  }

  // The tick an event is due at, or none for an event that waits for the next input wait.
  std::optional<std::int64_t> DueTick(const headless::ScriptEvent& event) const {
    if (!event.delay) return std::nullopt;
    return last_delivery_tick + *event.delay;
  }

  std::int64_t DueNs(const headless::ScriptEvent& event) const {
    return TickStartNs(*DueTick(event));
  }

  bool DueBy(std::int64_t ns) const {
    return !events.empty() && events.front().delay && DueNs(events.front()) <= ns;
  }

  // Moves the clock forward, never back, ending the run if that passes the time limit.
  void Advance(std::int64_t to_ns) {
    if (TicksAt(to_ns) > options.max_ticks) {
      now = std::max(now, TickStartNs(options.max_ticks));
      End(2, "time limit");
    }
    now = std::max(now, to_ns);
  }

  // Hands the first event to the program; returns whether it was input (a key or the mouse).
  bool Deliver() {
    const headless::ScriptEvent event = events.front();
    events.pop_front();
    last_delivery_tick = tick();
    using Kind = headless::ScriptEvent::Kind;
    switch (event.kind) {
      case Kind::Key:
        Trace("key " + event.name + " " + std::to_string(event.key.ascii) + " " +
              std::to_string(event.key.scan));
        if (input) input->key(event.key.ascii, event.key.scan);
        return true;
      case Kind::Click:
        Trace("click " + std::to_string(event.x) + " " + std::to_string(event.y) +
              (event.button == 0 ? " left" : " right"));
        if (input) {
          input->pointer(event.x * 2, event.y);
          input->press(event.button);
        }
        return true;
      case Kind::Move:
        Trace("move " + std::to_string(event.x) + " " + std::to_string(event.y));
        if (input) input->pointer(event.x * 2, event.y);
        return true;
      case Kind::Dump:
        Trace("dump " + event.name);
        Dump(event.name);
        return false;
      case Kind::Close:
        End(0, "window closed");
    }
    return false;
  }

  // Everything whose time has come by now, so that keys typed ahead all reach the buffer.
  void DeliverDue() {
    while (DueBy(now)) Deliver();
  }

  void Append(std::string_view text) {
    std::vector<headless::ScriptEvent> parsed = headless::ParseScript(text);
    events.insert(events.end(), parsed.begin(), parsed.end());
  }
};

HeadlessHost::HeadlessHost(HeadlessOptions options) : state_(std::make_unique<State>()) {
  if (options.start_time_of_day_s < 0 || options.start_time_of_day_s >= kSecondsPerDay) {
    throw std::invalid_argument("start time " + std::to_string(options.start_time_of_day_s) +
                                " s is not within a day (0 to 86399)");
  }
  if (!options.dump_dir.empty()) {
    std::error_code error;
    std::filesystem::create_directories(options.dump_dir, error);
    if (error) {
      throw std::runtime_error("cannot make the dump folder " + options.dump_dir + ": " +
                               error.message());
    }
  }
  state_->options = std::move(options);
  state_->Append(state_->options.script);
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::attach(const Screen& screen, const Mouse& mouse, InputSink& input) {
  state_->screen = &screen;
  state_->mouse = &mouse;
  state_->input = &input;
}

std::int64_t HeadlessHost::now_ns() {
  return state_->now;
}

std::int64_t HeadlessHost::time_of_day_ns() {
  const std::int64_t day_ns = kSecondsPerDay * kNsPerSecond;
  return (state_->options.start_time_of_day_s * kNsPerSecond + state_->now) % day_ns;
}

void HeadlessHost::wait_until(std::int64_t deadline_ns) {
  State& s = *state_;
  s.Continue();
  if (s.DueBy(deadline_ns)) {
    s.Advance(s.DueNs(s.events.front()));
  } else {
    s.Advance(deadline_ns);
  }
  s.DeliverDue();
}

void HeadlessHost::wait_input() {
  State& s = *state_;
  s.Continue();
  s.Trace("input");
  if (s.options.dump_every_wait) s.Dump("input");
  for (;;) {
    if (s.events.empty()) s.End(0, "script finished");
    if (s.events.front().delay) s.Advance(s.DueNs(s.events.front()));
    if (s.Deliver()) break;
  }
  s.DeliverDue();
}

void HeadlessHost::sound(const Sound& sound) {
  if (sound.kind == Sound::Kind::Bell) {
    state_->Trace("bell");
    return;
  }
  char ticks[32];
  std::snprintf(ticks, sizeof ticks, "%g", sound.ticks);
  state_->Trace("tone " + std::to_string(sound.hz) + " " + ticks);
}

bool HeadlessHost::has_mouse() {
  return state_->options.mouse;
}

// The mouse driver keeps the pointer's position itself; there is no real pointer to move.
void HeadlessHost::warp_pointer(int, int) {}

void HeadlessHost::finish(int exit_code) {
  if (state_->ended) return;
  state_->Trace("end " + std::to_string(exit_code));
  state_->ended = exit_code;
}

void HeadlessHost::on_text(TextWriter writer, int row, int column, std::string_view text) {
  state_->Trace(std::string(WriterWord(writer)) + " " + std::to_string(row) + " " +
                std::to_string(column) + " " + QuoteText(text));
}

void HeadlessHost::on_mode(ScreenMode mode) {
  state_->Trace(mode == ScreenMode::Graphics ? "mode graphics" : "mode text");
}

const std::vector<std::string>& HeadlessHost::trace() const {
  return state_->trace;
}

void HeadlessHost::write_trace(std::ostream& out) const {
  for (const std::string& line : state_->trace) out << line << '\n';
}

void HeadlessHost::add_script(std::string_view lines) {
  state_->Append(lines);
}

std::int64_t HeadlessHost::tick() const {
  return state_->tick();
}

const std::optional<std::string>& HeadlessHost::output_failure() const {
  return state_->output_failure;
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
