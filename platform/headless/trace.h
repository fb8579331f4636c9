#pragma once
// The trace of a run, as every host writes it: what a player would see and hear, each line
// starting with the tick it happened in, and the numbered screen dumps. The headless host writes
// it on its virtual clock, the window on the game's clock, and for the same input the two agree
// line by line. docs/headless.md describes the lines.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/script.h"
#include "platform/host.h"

namespace velt {
class Screen;
class Mouse;
}  // namespace velt

namespace velt::headless {

struct TraceOptions {
  std::ostream* echo = nullptr;         // if set, every line is written here as it happens
  std::string echo_name = "the trace";  // what `echo` writes to, for the message if it fails
  bool keep = true;                     // keep the lines, for `lines()`
  std::string dump_dir{};               // where dumps go; empty: no dump files are written
  bool dump_every_wait = false;         // dump at every input wait, not only on the script's `dump`
  bool png = false;                     // also write PNG pictures of the dumps
};

// An output the command line names cannot be made: a bad option, whichever host runs.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RunTrace {
 public:
  // `now` reads the host's clock, for the tick of each line. Throws OutputError when the dump
  // folder cannot be made.
  RunTrace(TraceOptions options, std::function<std::int64_t()> now);

  void attach(const Screen& screen, const Mouse& mouse);

  // Never throws: a text or the end line may be traced where the run cannot be ended. The next
  // wait ends it instead (`check`).
  void line(const std::string& text);
  void text(TextWriter writer, int row, int column, std::string_view text);
  void mode(ScreenMode mode);
  void sound(const Sound& sound);
  // The program waits for input: traced, and dumped with `dump_every_wait`.
  void input_wait();
  // Traces an event and hands it to the program; returns whether it was input (a key or the
  // mouse). A `close` ends the run.
  bool deliver(const ScriptEvent& event, InputSink* input);

  // Writes the end line, once, and unwinds the program.
  [[noreturn]] void end(int exit_code, const std::string& why);
  // The program ended by itself (or after `end`): writes the end line if none was written.
  void finish(int exit_code);
  std::optional<int> ended() const { return ended_; }
  // At every wait: a run that has ended stays ended, and one that lost its output ends now
  // with kExitOutputFailed.
  void check();
  // Why the trace or a dump could not be written, once that has happened.
  const std::optional<std::string>& output_failure() const { return output_failure_; }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void dump(const std::string& name);

  TraceOptions options_;
  std::function<std::int64_t()> now_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  std::vector<std::string> lines_;
  std::optional<int> ended_;
  std::optional<std::string> output_failure_;
  bool echo_failed_ = false;  // nothing more is sent where it cannot go
  int dumps_ = 0;
};

}  // namespace velt::headless
