// SPDX-License-Identifier: MIT
#pragma once
// The input script of a headless run, read in full before the run starts so that a typo ends
// the run before it begins rather than halfway through a game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/keyboard.h"
#include "platform/input_event.h"

namespace velt::trace {

// A script is a list of the events the game is handed.
using ScriptEvent = InputEvent;

// A whole script: what its first lines say about the run, and its events.
struct Script {
  std::optional<std::int64_t> time_of_day_ns;  // `time HH:MM:SS[.fraction]`
  std::optional<bool> mouse;                   // `mouse on` or `mouse off`
  std::vector<ScriptEvent> events;
  std::optional<std::int64_t>
      cut_line;  // a recording's last line, cut off half-written (no newline) and left out
};

// The first line of every recording.
inline constexpr std::string_view kRecordingMark = "# velt recording";
// What some editors write at the start of a UTF-8 file; a script may start with it.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A script may hold this much: a recording of a game of many hours fits several times over,
// and no runaway input (a device, a wrong file) can make the run grow without end.
inline constexpr std::size_t kMaxScriptBytes = 32u << 20;
// A dump's name, so that its longest file name ("NNNN-NAME.png") fits every file system.
inline constexpr std::size_t kMaxDumpName = 200;
// Waits in a row add up to at most this many billionths of a tick (four billion ticks, some
// seven years), far beyond any time limit, so no sum can wrap.
inline constexpr std::int64_t kLongestDelay = 4'000'000'000'000'000'000;

// Throws std::invalid_argument("script line 7: unknown key \"foo\"") for the first bad line,
// or for a script longer than kMaxScriptBytes. `time` and `mouse` lines are taken only before
// the first event, and once each. A recording's last line without its newline is the one the
// recorder was cut off in: it is left out, whatever it holds, and `cut_line` names it.
Script ReadScript(std::string_view text);
// The events of a script that holds no `time` or `mouse` lines.
std::vector<ScriptEvent> ParseScript(std::string_view text);

// A script read a line at a time, so that a long one is never held as a list of its events:
// the same events, head and refusals as ReadScript, each found when the reader comes to it.
class ScriptReader {
 public:
  // `headers`: whether `time` and `mouse` lines may stand at the top. Throws for a script longer
  // than kMaxScriptBytes.
  explicit ScriptReader(std::string text, bool headers = true);
  // The next event; none at the end. Throws as ReadScript does for a bad line.
  std::optional<ScriptEvent> next();
  // Back to the top, to be read again.
  void rewind();
  // The head as far as the reader has come (`events` stays empty): whole once the first event
  // or the end has been read.
  const Script& head() const { return head_; }

 private:
  std::string text_;
  std::size_t at_ = 0;
  bool headers_;
  bool recording_ = false;
  bool any_event_ = false;
  std::optional<std::int64_t> delay_;
  std::int64_t line_number_ = 0;
  std::int64_t time_line_ = 0;  // where the head's lines were read, so a second can name the first
  std::int64_t mouse_line_ = 0;
  Script head_;
};

// The whole of a script file; throws std::invalid_argument when it cannot be read (saying why)
// or holds more than kMaxScriptBytes (without reading much further).
std::string ReadScriptFile(const std::string& path);
// What is thrown for a script that holds more than kMaxScriptBytes; `script` names it ("the
// script game.txt").
std::invalid_argument ScriptTooLong(const std::string& script);

// A text as the trace quotes it: in double quotes, with \" \\ and \xNN for other bytes outside
// printable ASCII.
std::string QuoteText(std::string_view text);

// A word of the script as messages show it: quoted as the trace quotes texts, and cut short
// when long.
std::string QuotedWord(std::string_view word);

// A name the command line gave (a file, an option's value) as messages show it: as it is when
// it is printable ASCII no longer than the longest path the system takes, else as QuotedWord
// shows a word, so that no message carries control bytes or a flood of text.
std::string ShownName(std::string_view name);

// How a run starts: the script's own `time` and `mouse` where the command line does not say
// otherwise, else the defaults; and, for the trace, a note of every line of the script that the
// command line overrode.
struct RunStart {
  std::int64_t time_of_day_ns = 0;
  bool mouse = true;
  std::vector<std::string> notes;
};
RunStart StartOfRun(const Script& script, std::int64_t default_time_of_day_ns, bool default_mouse,
                    std::optional<std::int64_t> time_override, std::optional<bool> mouse_override);

// Nanoseconds since midnight of HH:MM:SS with an optional fraction of up to nine digits
// ("09:30:00", "09:30:00.25"), or none if it is not one.
std::optional<std::int64_t> TimeOfDayNamed(std::string_view text);
// The time as `TimeOfDayNamed` reads it back, with the fraction only when there is one.
std::string TimeOfDayText(std::int64_t ns);

// The script's line for an event ("key h", "click 100.5 50 right", "key code 3 46"), which
// reads back as the same event; the trace shows events the same way.
std::string EventText(const ScriptEvent& event);
// A `wait` line for a delay in billionths of a tick ("wait 18", "wait 2.5").
std::string WaitText(std::int64_t nano_ticks);
// The event that types this key: by its name where it has one, else by its codes.
ScriptEvent KeyEvent(Key key);

// What the BIOS reports for a key: a single character as typed on a US keyboard ("h", "H",
// "+"), or a name ("up", "enter", "kp+", "f1").
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace velt::trace
