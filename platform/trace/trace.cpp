#include "platform/trace/trace.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/exit_codes.h"
#include "platform/trace/dump.h"

namespace velt::trace {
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

std::string Padded(std::int64_t tick) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%06lld ", static_cast<long long>(tick));
  return buffer;
}

}  // namespace

RunTrace::RunTrace(TraceOptions options, std::function<std::int64_t()> now)
    : options_(std::move(options)), now_(std::move(now)) {
  if (options_.dump_dir.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(options_.dump_dir, error);
  if (error) {
    throw OutputError("cannot make the dump folder " + ShownName(options_.dump_dir) + ": " +
                      error.message());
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
    if (!*options_.echo) {
      echo_failed_ = true;
      if (!output_failure_) output_failure_ = "cannot write " + options_.echo_name + ErrnoReason();
    }
  }
  if (options_.keep) lines_.push_back(std::move(full));
}

std::optional<RunStop> RunTrace::stop(bool at_wait) {
  if (dump_failed_) return RunStop{kExitOutputFailed, "dump not written"};
  if (at_wait && output_failure_) return RunStop{kExitOutputFailed, "output not written"};
  return std::nullopt;
}

void RunTrace::on_text(TextWriter writer, int row, int column, std::string_view text) {
  line(std::string(WriterWord(writer)) + " " + std::to_string(row) + " " + std::to_string(column) +
       " " + QuoteText(text));
}

void RunTrace::on_mode(ScreenMode mode) {
  line(mode == ScreenMode::Graphics ? "mode graphics" : "mode text");
}

void RunTrace::on_sound(const Sound& sound, double ticks) {
  if (sound.kind == Sound::Kind::Bell) {
    line("bell");
    return;
  }
  char length[32];
  std::snprintf(length, sizeof length, "%g", ticks);
  line("tone " + std::to_string(sound.hz) + " " + length);
}

void RunTrace::on_input_wait() {
  line("input");
  if (options_.dump_every_wait) dump("input");
}

void RunTrace::on_input(const InputEvent& event, std::int64_t) {
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::Key: {
      const std::string text = EventText(event);
      // A key named by its codes shows them already.
      const bool by_codes = text.rfind("key code ", 0) == 0;
      line(text + (by_codes ? std::string()
                            : " " + std::to_string(event.key.ascii) + " " +
                                  std::to_string(event.key.scan)));
      return;
    }
    case Kind::Click:
    case Kind::Move:
      line(EventText(event));
      return;
    case Kind::Dump:
      line(EventText(event));
      dump(event.name);
      return;
    case Kind::Close:
      return;  // the end line says it
  }
}

void RunTrace::on_end(int exit_code, std::string_view why) {
  line("end " + std::to_string(exit_code) + (why.empty() ? "" : " " + std::string(why)));
}

void RunTrace::dump(const std::string& name) {
  ++dumps_;
  if (options_.dump_dir.empty() || screen_ == nullptr) return;
  char number[16];
  std::snprintf(number, sizeof number, "%04d-", dumps_);
  const std::filesystem::path stem = std::filesystem::path(options_.dump_dir) / (number + name);
  try {
    WriteDump(stem.string(), *screen_, *mouse_, options_.png);
  } catch (const std::runtime_error& error) {
    output_failure_ = error.what();
    dump_failed_ = true;
  }
}

}  // namespace velt::trace
