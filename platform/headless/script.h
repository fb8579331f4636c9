#pragma once
// The input script of a headless run, read in full before the run starts so that a typo ends
// the run before it begins rather than halfway through a game.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace velt::headless {

struct ScriptEvent {
  enum class Kind { Key, Click, Move, Dump, Close };
  Kind kind = Kind::Key;
  // Ticks after the previous event was delivered; none: at the program's next input wait.
  std::optional<std::int64_t> delay;
  std::string name;  // the key as written (named keys in lower case), or the dump's name
  Key key;
  int x = 0;  // screen pixel of a click or a move
  int y = 0;
  int button = 0;         // 0 left, 1 right
  std::int64_t line = 0;  // where it stands in the script, for messages
};

// A script may hold this much: a recording of a game of many hours fits several times over,
// and no runaway input (a device, a wrong file) can make the run grow without end.
inline constexpr std::size_t kMaxScriptBytes = 32u << 20;
// A dump's name, so that its longest file name ("NNNN-NAME.png") fits every file system.
inline constexpr std::size_t kMaxDumpName = 200;
// Waits in a row add up to at most this, far beyond any time limit, so no sum can wrap.
inline constexpr std::int64_t kLongestDelay = 1'000'000'000'000'000;

// Throws std::invalid_argument("script line 7: unknown key \"foo\"") for the first bad line,
// or for a script longer than kMaxScriptBytes.
std::vector<ScriptEvent> ParseScript(std::string_view text);

// The whole of a script file; throws std::invalid_argument when it cannot be read or holds
// more than kMaxScriptBytes (without reading much further).
std::string ReadScriptFile(const std::string& path);

// A word of the script as messages show it: quoted as the trace quotes texts, and cut short
// when long.
std::string QuotedWord(std::string_view word);

// What the BIOS reports for a key: a single character as typed on a US keyboard ("h", "H",
// "+"), or a name ("up", "enter", "kp+", "f1").
std::optional<Key> KeyNamed(std::string_view name);

}  // namespace velt::headless
