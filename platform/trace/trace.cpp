// SPDX-License-Identifier: MIT
#include "platform/trace/trace.h"

#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/exit_codes.h"
#include "platform/trace/dump.h"
#include "platform/trace/number_text.h"
#include "platform/trace/script.h"

namespace velt::trace {
namespace {

// Turns what happens in a run into lines of text, each starting with its tick. The callbacks word
// their line and pass it to `line`, which echoes and keeps it as the options ask; some also dump
// the screen, which needs `attach` first. A failed echo or dump does not end the run here: it is
// noted, and `stop` gives it as the reason when asked.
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
    : options_(std::move(options)), now_(std::move(now)) {
  if (!options_.dump_dir.empty()) {
    dump_folder_.emplace(options_.dump_dir, options_.png, options_.wider_dump_numbers_at);
  }
}

void RunTrace::attach(const Screen& screen, const Mouse& mouse) {
  screen_ = &screen;
  mouse_ = &mouse;
}

void RunTrace::line(const std::string& text) {
  std::string full = Padded(TicksAt(now_())) + text;
  // The first failed write turns the echo off for good, so later lines are not tried; they are
  // still kept when `keep` is set.
  if (options_.echo != nullptr && !echo_failed_) {
    if (!options_.echo->write(full + '\n')) {
      echo_failed_ = true;
      if (!output_failure_) output_failure_ = "cannot write " + options_.echo_name + ErrnoReason();
    }
  }
  if (options_.keep) lines_.push_back(std::move(full));
}

std::optional<RunStop> RunTrace::stop(bool at_wait) {
  // A failed dump stops the run whenever this is asked, a failed echo only at a wait. A failed
  // dump sets both marks, so it has to be tested first to be named as the reason.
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

void RunTrace::dump(const std::string& name) {
  // Counted before the checks, so a dump's number does not depend on whether a folder was given or
  // a screen attached.
  ++dumps_;
  if (!dump_folder_ || screen_ == nullptr) return;
  try {
    dump_folder_->write(dumps_, name, *screen_, *mouse_);
  } catch (const std::runtime_error& error) {
    output_failure_ = error.what();
    dump_failed_ = true;
  }
}

}  // namespace velt::trace
