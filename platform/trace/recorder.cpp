// SPDX-License-Identifier: MIT
#include "platform/trace/recorder.h"

#include <cerrno>
#include <utility>

#include "platform/devices/clock.h"
#include "platform/trace/dump.h"

namespace velt::trace {

// Turns a live game into script text: the constructors write the head, then each input passes from
// on_input through record to write as a wait line and an event line. The first failed write is
// kept in failure_ and stops all later ones. file_ must stay declared before out_ and name_, which
// are set from it.
Recorder::Recorder(OutputFile file, std::int64_t start_time_of_day_ns, bool mouse,
                   const std::string& made_by)
    : file_(std::move(file)), out_(&*file_), name_(file_->name()) {
  file_->empty();
  write_head(start_time_of_day_ns, mouse, made_by);
}

Recorder::Recorder(Sink& out, const std::string& name, std::int64_t start_time_of_day_ns,
                   bool mouse, const std::string& made_by)
    : out_(&out), name_(name) {
  write_head(start_time_of_day_ns, mouse, made_by);
}

// The text must begin with kRecordingMark: ScriptReader looks for it to decide whether an
// unfinished last line is dropped.
void Recorder::write_head(std::int64_t start_time_of_day_ns, bool mouse,
                          const std::string& made_by) {
  write(std::string(kRecordingMark) + " made by " + made_by +
        " (velt --headless --script FILE plays it again)\n" + "time " +
        TimeOfDayText(start_time_of_day_ns) + "\n" + "mouse " + (mouse ? "on" : "off") + "\n");
  // Only a head that fails is thrown; later failures leave the game running.
  if (!failure_.empty()) throw OutputError(failure_);
}

Recorder::Recorder(const std::string& path, std::int64_t start_time_of_day_ns, bool mouse,
                   const std::string& made_by)
    : Recorder(OutputFile(path, "recording", nullptr), start_time_of_day_ns, mouse, made_by) {}

void Recorder::record(const ScriptEvent& event, std::int64_t at_ns) {
  // Each wait counts from the start of the tick in which the input before it came.
  const std::int64_t wait = NanoTicksAt(at_ns) - last_tick_ * kNanoTicksPerTick;
  // Only whole ticks are kept: inputs at ticks 10.25 and 12.5 give waits of 10.25 and 2.5.
  last_tick_ = TicksAt(at_ns);
  write(WaitText(wait) + "\n" + EventText(event) + "\n");
}

void Recorder::on_input(const InputEvent& event, std::int64_t at_ns) {
  record(event, at_ns);
}

void Recorder::on_end(int exit_code, std::string_view why) {
  if (why.empty()) note("the game ended by itself, with exit code " + std::to_string(exit_code));
}

void Recorder::note(const std::string& text) {
  write("# " + text + "\n");
}

void Recorder::write(const std::string& lines) {
  // Nothing follows a failed write, so the recording has no gap in its middle.
  if (!failure_.empty()) return;
  // Cleared so that the reason given cannot be left over from an earlier call.
  errno = 0;
  if (out_->write(lines)) return;
  failure_ = "cannot write " + name_ + ErrnoReason();
  if (warnings_ != nullptr)
    warnings_->write("velt: " + failure_ + "; the game goes on unrecorded\n");
}

}  // namespace velt::trace
