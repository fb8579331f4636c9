/*
 * Turns the events of a run into text lines stamped with their tick, and into numbered screen
 * dumps. The reporting methods build their text and pass it to line(), which stamps it, echoes it
 * and keeps it. A failed echo is only remembered there; check(), called at a wait, turns it into
 * the end of the run. Ending works by throwing RunEnded, and the first exit code recorded is the
 * one that stays. Dumps need attach() first, since without a screen none is written.
 */
#include "platform/headless/trace.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/clock.h"
#include "platform/headless/dump.h"
#include "platform/headless/headless_host.h"

namespace velt::headless {
namespace {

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

// Pads to at least six digits: tick 12 becomes "000012 ", and a tick of seven digits simply makes
// the line longer.
std::string Padded(std::int64_t tick) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%06lld ", static_cast<long long>(tick));
  return buffer;
}

}  // namespace

RunTrace::RunTrace(TraceOptions options, std::function<std::int64_t()> now)
    : options_(std::move(options)), now_(std::move(now)) {
  if (options_.dump_dir.empty()) return;
  // With an error_code the call does not throw, so the failure can be reported as an OutputError
  // naming the folder.
  std::error_code error;
  std::filesystem::create_directories(options_.dump_dir, error);
  if (error) {
    throw OutputError("cannot make the dump folder " + options_.dump_dir + ": " + error.message());
  }
}

void RunTrace::attach(const Screen& screen, const Mouse& mouse) {
  screen_ = &screen;
  mouse_ = &mouse;
}

void RunTrace::line(const std::string& text) {
  std::string full = Padded(TicksAt(now_())) + text;
  if (options_.echo != nullptr && !echo_failed_) {
    *options_.echo << full << '\n' << std::flush;
    // The flush above makes a write error show at this line rather than later. The first reason is
    // kept, and the line is still stored below.
    if (!*options_.echo) {
      echo_failed_ = true;
      if (!output_failure_) output_failure_ = "cannot write " + options_.echo_name + ErrnoReason();
    }
  }
  if (options_.keep) lines_.push_back(std::move(full));
}

void RunTrace::check() {
  // The ended state is tested first, so a run that is over keeps its exit code even if its output
  // failed too.
  if (ended_) throw RunEnded(*ended_);
  if (output_failure_) end(kExitOutputFailed, "output not written");
}

void RunTrace::text(TextWriter writer, int row, int column, std::string_view text) {
  line(std::string(WriterWord(writer)) + " " + std::to_string(row) + " " + std::to_string(column) +
       " " + QuoteText(text));
}

void RunTrace::mode(ScreenMode mode) {
  line(mode == ScreenMode::Graphics ? "mode graphics" : "mode text");
}

void RunTrace::sound(const Sound& sound) {
  if (sound.kind == Sound::Kind::Bell) {
    line("bell");
    return;
  }
  char ticks[32];
  // %g drops trailing zeros, so 2.0 is written as 2 and 4.55 as 4.55.
  std::snprintf(ticks, sizeof ticks, "%g", sound.ticks);
  line("tone " + std::to_string(sound.hz) + " " + ticks);
}

void RunTrace::input_wait() {
  line("input");
  if (options_.dump_every_wait) dump("input");
}

bool RunTrace::deliver(const ScriptEvent& event, InputSink* input) {
  using Kind = ScriptEvent::Kind;
  switch (event.kind) {
    case Kind::Key:
      // A key with ascii 104 and scan 35 gets " 104 35" after its text; an event named "code" gets
      // no such addition.
      line(EventText(event) + (event.name == "code" ? std::string()
                                                    : " " + std::to_string(event.key.ascii) + " " +
                                                          std::to_string(event.key.scan)));
      // Without a sink the event is traced all the same and still counts as input.
      if (input) input->key(event.key.ascii, event.key.scan);
      return true;
    case Kind::Click:
      line(EventText(event));
      if (input) {
        // The pointer moves first, so that the press happens at the click's own position.
        input->pointer(event.driver_x(), event.y);
        input->press(event.button);
      }
      return true;
    case Kind::Move:
      line(EventText(event));
      if (input) input->pointer(event.driver_x(), event.y);
      return true;
    case Kind::Dump:
      line(EventText(event));
      dump(event.name);
      return false;
    case Kind::Close:
      end(0, "window closed");
  }
  return false;
}

void RunTrace::end(int exit_code, const std::string& why) {
  // A second call writes no line and throws the first code again: after end(0), an end(3) still
  // ends the run with 0.
  if (!ended_) {
    line("end " + std::to_string(exit_code) + " " + why);
    ended_ = exit_code;
  }
  throw RunEnded(*ended_);
}

void RunTrace::finish(int exit_code) {
  if (ended_) return;
  line("end " + std::to_string(exit_code));
  ended_ = exit_code;
}

void RunTrace::dump(const std::string& name) {
  // Counted even when no file is written. The first dump is number 1, so a dump named input gets
  // the stem "0001-input".
  ++dumps_;
  if (options_.dump_dir.empty() || screen_ == nullptr) return;
  char number[16];
  std::snprintf(number, sizeof number, "%04d-", dumps_);
  const std::filesystem::path stem = std::filesystem::path(options_.dump_dir) / (number + name);
  try {
    WriteDump(stem.string(), *screen_, *mouse_, options_.png);
  } catch (const std::runtime_error& error) {
    // Stored before end(), which throws and does not come back here.
    output_failure_ = error.what();
    end(kExitOutputFailed, "dump not written");
  }
}

}  // namespace velt::headless
