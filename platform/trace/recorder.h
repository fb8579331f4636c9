#pragma once
// A recording of a game played in the window: a script that plays it again exactly. Its head
// says when the game began and whether a mouse was offered; every input follows with the wait,
// in billionths of a tick, that brings it to the game at the very moment it came in the window.
// Each line is written out as it happens, so that a crash or a kill leaves what was played.

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/run_observer.h"
#include "platform/trace/script.h"

namespace velt::trace {

class Recorder final : public RunObserver {
 public:
  // Opens (and empties) the file and writes the head, saying which program made it (`made_by`,
  // e.g. "velt 0.1.0"). Throws std::runtime_error("cannot write the recording FILE: why") when
  // it cannot.
  Recorder(const std::string& path, std::int64_t start_time_of_day_ns, bool mouse,
           const std::string& made_by = "velt");

  // The event reached the game at host time `at_ns`.
  void record(const ScriptEvent& event, std::int64_t at_ns);
  // Watching the run: every input the game is handed, and a note when it ends by itself. The
  // first failure to write is told to `warnings`, if given, once.
  void on_input(const InputEvent& event, std::int64_t at_ns) override;
  void on_end(int exit_code, std::string_view why) override;
  void tell_failure_to(std::ostream* warnings) { warnings_ = warnings; }
  // A comment line, e.g. how the game ended.
  void note(const std::string& text);
  // Why the recording stopped being written, once it has (a full disk, say); the game goes on.
  const std::string& failure() const { return failure_; }

 private:
  void write(const std::string& lines);

  std::string path_;
  std::ofstream file_;
  std::int64_t last_tick_ = 0;
  std::string failure_;
  std::ostream* warnings_ = nullptr;
};

}  // namespace velt::trace
