// SPDX-License-Identifier: MIT
#include "platform/trace/trace.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/devices/services.h"
#include "platform/exit_codes.h"
#include "platform/trace/dump.h"
#include "platform/trace/number_text.h"
#include "platform/trace/script.h"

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
  return ZeroPadded(tick, 6) + " ";
}

}  // namespace

RunTrace::RunTrace(TraceOptions options, std::function<std::int64_t()> now)
    : options_(std::move(options)),
      now_(std::move(now)),
      widen_at_(options_.wider_dump_numbers_at) {
  if (!options_.dump_dir.empty()) CheckDumpFolder(options_.dump_dir);
}

void RunTrace::attach(const Screen& screen, const Mouse& mouse) {
  screen_ = &screen;
  mouse_ = &mouse;
}

void RunTrace::line(const std::string& text) {
  std::string full = Padded(TicksAt(now_())) + text;
  if (options_.echo != nullptr && !echo_failed_) {
    if (!options_.echo->write(full + '\n')) {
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
  line("tone " + std::to_string(sound.hz) + " " + LengthText(ticks));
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

std::string RunTrace::dump_stem(int number, int digits, const std::string& name) const {
  return InFolder(options_.dump_dir, ZeroPadded(number, digits) + "-" + name);
}

void RunTrace::dump(const std::string& name) {
  ++dumps_;
  if (options_.dump_dir.empty() || screen_ == nullptr) return;
  try {
    // Made with the first dump: a run that dumps nothing leaves no folder behind.
    if (written_dumps_.empty()) MakeDumpFolder(options_.dump_dir);
    if (dumps_ == widen_at_) widen_dump_numbers();
    WriteDump(dump_stem(dumps_, dump_digits_, name), *screen_, *mouse_, options_.png);
    written_dumps_.emplace_back(dumps_, name);
  } catch (const std::runtime_error& error) {
    output_failure_ = error.what();
    dump_failed_ = true;
  }
}

// The dumps so far get one digit more, so that all the names of the run have as many digits and
// sort in the order taken. A dump the player has taken away meanwhile is no loss of ours.
void RunTrace::widen_dump_numbers() {
  std::vector<std::string> extensions = {".scr", ".txt"};
  if (options_.png) extensions.push_back(".png");
  for (const auto& [number, name] : written_dumps_) {
    const std::string from = dump_stem(number, dump_digits_, name);
    const std::string to = dump_stem(number, dump_digits_ + 1, name);
    for (const std::string& extension : extensions) {
      errno = 0;
      if (std::rename((from + extension).c_str(), (to + extension).c_str()) != 0 &&
          errno != ENOENT) {
        throw std::runtime_error("cannot rename " + ShownName(from + extension) + " to " +
                                 ShownName(to + extension) + ErrnoReason());
      }
    }
  }
  ++dump_digits_;
  widen_at_ *= 10;
}

}  // namespace velt::trace
