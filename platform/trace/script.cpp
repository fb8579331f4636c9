// SPDX-License-Identifier: MIT
#include "platform/trace/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/devices/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/screen.h"
#include "platform/keys/key_table.h"
#include "platform/trace/dump.h"
#include "platform/trace/number_text.h"

namespace velt::trace {
namespace {

// Reads scripts into events and writes events, waits and times back as script text. ReadScriptFile
// loads the bytes; ScriptReader then steps through the text and gives each line's words to
// ReadLine, whose LineParser checks them and throws std::invalid_argument with the line's number.
// Waits add up in the reader's delay_ until an event takes them, while time and mouse lines fill
// its head_. StartOfRun afterwards settles the script's head against the defaults and the
// overrides.
std::optional<Key> CharacterKey(char c) {
  const auto ascii = static_cast<std::uint8_t>(c);
  const std::uint8_t scan = ascii == ' ' ? 0 : ScanForCharacter(ascii);
  if (scan == 0) return std::nullopt;
  return Key{ascii, scan};
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The words are views into the line, so the text behind it must outlive them; runs of white space
// yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    std::size_t end = at;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))) ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// In billionths of a tick this is 10^18, under int64's limit of about 9.2 * 10^18, so NanoTicks
// cannot overflow.
constexpr std::int64_t kMaxWaitTicks = 1'000'000'000;

// Checks the words of one line, of which there must be at least one. Methods that take an index
// rely on Count, or a size check, having shown that the word is there.
class LineParser {
 public:
  LineParser(std::int64_t line, std::vector<std::string_view> words) : line_(line), words_(words) {}

  // Since this does not return, the code after a failed check may take the check as passed.
  [[noreturn]] void Fail(const std::string& problem) const {
    throw std::invalid_argument("script line " + std::to_string(line_) + ": " + problem);
  }

  // The limits include the command itself: 3 to 4 for click means two or three words after it.
  void Count(std::size_t least, std::size_t most, std::string_view usage) const {
    if (words_.size() < least || words_.size() > most) {
      Fail(std::string(1, '\'').append(words_[0]).append("' takes ").append(usage));
    }
  }

  std::int64_t Number(std::size_t index, std::int64_t low, std::int64_t high,
                      std::string_view what) const {
    const std::string_view word = words_[index];
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "12a" is refused; from_chars also refuses "+5" and
    // reports a number too large for int64.
    if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
      Fail(std::string(what) + " " + QuotedWord(word) + " is not a whole number from " +
           std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
  }

  // A number of ticks with up to nine decimals, as billionths of a tick.
  std::int64_t NanoTicks(std::size_t index) const {
    const std::string_view word = words_[index];
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    std::int64_t ticks = -1;
    std::int64_t billionths = 0;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), ticks);
    // An empty whole part already fails in from_chars, before whole[0] is read. The test for '-'
    // is there for "-0", which would otherwise pass as 0.
    bool good = error == std::errc() && end == whole.data() + whole.size() && whole[0] != '-' &&
                ticks <= kMaxWaitTicks && fraction.size() <= 9 &&
                (point == std::string_view::npos || !fraction.empty());
    // Runs over nine places, filling the missing ones with zeros: the fraction of "2.5" becomes
    // 500000000.
    for (std::size_t i = 0; good && i < 9; ++i) {
      const char c = i < fraction.size() ? fraction[i] : '0';
      good = c >= '0' && c <= '9';
      billionths = billionths * 10 + (c - '0');
    }
    // The largest tick count is allowed only without a fraction, which would take it over the
    // limit.
    if (!good || (ticks == kMaxWaitTicks && billionths > 0)) {
      Fail("tick count " + QuotedWord(word) + " is not a number from 0 to " +
           std::to_string(kMaxWaitTicks) + " with at most nine decimals");
    }
    return ticks * kNanoTicksPerTick + billionths;
  }

  // A pixel's x, whole or with a half: 100.5 is the driver's position 201.
  void PixelX(std::size_t index, ScriptEvent& event) const {
    const std::string_view word = words_[index];
    // The word must be longer than the suffix: "100.5" gives x 100 and a half, while ".5" alone
    // stays whole and is refused below.
    const bool half = word.size() > 2 && word.substr(word.size() - 2) == ".5";
    const std::string_view whole = half ? word.substr(0, word.size() - 2) : word;
    int x = -1;
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), x);
    if (error != std::errc() || end != whole.data() + whole.size() || x < 0 || x >= kScreenWidth) {
      Fail("x " + QuotedWord(word) + " is not a pixel from 0 to " +
           std::to_string(kScreenWidth - 1) + ", whole or with a half (12.5)");
    }
    event.x = x;
    event.half_x = half;
  }

  ScriptEvent Event(ScriptEvent::Kind kind) const {
    ScriptEvent event;
    event.kind = kind;
    event.line = line_;
    return event;
  }

  // Takes either the two numbers of 'key code' or one key name.
  ScriptEvent KeyEvent() const {
    if (words_.size() == 4 && Lower(words_[1]) == "code") {
      ScriptEvent event = Event(ScriptEvent::Kind::Key);
      event.key = {static_cast<std::uint8_t>(Number(2, 0, 255, "character code")),
                   static_cast<std::uint8_t>(Number(3, 0, 255, "scan code"))};
      // EventText takes this name as the sign to write the two numbers again.
      event.name = "code";
      return event;
    }
    Count(2, 2, "one key, e.g. 'key h', 'key enter' or 'key code 3 46'");
    const std::string_view word = words_[1];
    const std::optional<Key> key = KeyNamed(word);
    if (!key) Fail("unknown key " + QuotedWord(word));
    ScriptEvent event = Event(ScriptEvent::Kind::Key);
    event.key = *key;
    // A single character keeps its case, since KeyNamed looks it up as typed; longer names match
    // in any case.
    event.name = word.size() == 1 ? std::string(word) : Lower(word);
    return event;
  }

  ScriptEvent PointerEvent(ScriptEvent::Kind kind) const {
    if (kind == ScriptEvent::Kind::Click) {
      Count(3, 4, "a pixel and a button, e.g. 'click 100 50' or 'click 100 50 right'");
    } else {
      Count(3, 3, "a pixel, e.g. 'move 100 50'");
    }
    ScriptEvent event = Event(kind);
    PixelX(1, event);
    event.y = static_cast<int>(Number(2, 0, kScreenHeight - 1, "y"));
    // Only a click gets here with four words, as Count held a move to three.
    if (words_.size() == 4) {
      const std::string button = Lower(words_[3]);
      if (button != "left" && button != "right") {
        Fail("unknown button " + QuotedWord(words_[3]) + " (left or right)");
      }
      event.button = button == "right" ? 1 : 0;
    }
    return event;
  }

  ScriptEvent DumpEvent() const {
    Count(1, 2, "at most a name, e.g. 'dump start'");
    ScriptEvent event = Event(ScriptEvent::Kind::Dump);
    // The name is never empty, so front() below has a character to look at.
    event.name = words_.size() == 2 ? std::string(words_[1]) : "screen";
    // The name becomes part of a file name: nothing may lead it out of the dump folder.
    const bool safe = event.name.front() != '.' &&
                      std::all_of(event.name.begin(), event.name.end(), [](unsigned char c) {
                        return std::isalnum(c) || c == '-' || c == '_' || c == '.';
                      });
    if (!safe) {
      Fail("dump name " + QuotedWord(event.name) +
           " may hold only letters, digits, '-', '_' and '.'");
    }
    if (event.name.size() > kMaxDumpName) {
      Fail("dump name " + QuotedWord(event.name) + " is longer than " +
           std::to_string(kMaxDumpName) + " characters");
    }
    return event;
  }

  void ReadHeader(Script& script) const {
    const std::string command = Lower(words_[0]);
    if (command == "time") {
      Count(2, 2, "a time of day, e.g. 'time 09:30:00' or 'time 09:30:00.25'");
      const std::optional<std::int64_t> ns = TimeOfDayNamed(words_[1]);
      if (!ns) Fail(QuotedWord(words_[1]) + " is not a time HH:MM:SS[.fraction]");
      script.time_of_day_ns = ns;
      return;
    }
    // ReadLine sends only time and mouse lines here, so this one is mouse.
    Count(2, 2, "'on' or 'off'");
    const std::string value = Lower(words_[1]);
    if (value != "on" && value != "off") {
      Fail("mouse " + QuotedWord(words_[1]) + " is neither 'on' nor 'off'");
    }
    script.mouse = value == "on";
  }

  const std::vector<std::string_view>& words() const { return words_; }
  std::int64_t line() const { return line_; }

 private:
  std::int64_t line_;
  std::vector<std::string_view> words_;
};

}  // namespace

std::invalid_argument ScriptTooLong(const std::string& script) {
  return std::invalid_argument(script + " holds more than " + std::to_string(kMaxScriptBytes) +
                               " bytes, the most a script may hold");
}

// One character is looked up exactly as typed, with its case; anything longer is a key's name and
// is put in lower case first.
std::optional<Key> KeyNamed(std::string_view name) {
  if (name.size() == 1) return CharacterKey(name[0]);
  return KeyForName(Lower(name));
}

namespace {

// One line's part in the script: a line of the head, a wait, or an event (returned).
std::optional<ScriptEvent> ReadLine(const LineParser& parser, bool headers, bool any_event,
                                    Script& head, std::optional<std::int64_t>& delay,
                                    std::int64_t& time_line, std::int64_t& mouse_line,
                                    std::int64_t& waited) {
  const std::vector<std::string_view>& words = parser.words();
  const std::string command = Lower(words[0]);
  ScriptEvent event;
  if (command == "time" || command == "mouse") {
    // A wait closes the head as an event does, even 'wait 0', because delay then holds a value.
    // ParseScript passes headers as false, so its texts may have no head at all.
    if (!headers || any_event || delay) {
      parser.Fail("'" + command + "' belongs at the top of the script, before any input");
    }
    std::int64_t& first = command == "time" ? time_line : mouse_line;
    // Zero means not seen yet, as lines are counted from 1.
    if (first != 0) {
      parser.Fail("a second '" + command + "' line (the first is line " + std::to_string(first) +
                  ")");
    }
    first = parser.line();
    parser.ReadHeader(head);
    return std::nullopt;
  } else if (command == "wait") {
    parser.Count(2, 2, "a number of ticks, e.g. 'wait 18' or 'wait 2.5'");
    // Waits in a row add up: 'wait 2' and 'wait 0.5' make 2.5 ticks. The sum is capped before and
    // after the addition, so many wait lines cannot grow it without bound.
    delay =
        std::min(std::min(delay.value_or(0), kLongestDelay) + parser.NanoTicks(1), kLongestDelay);
    return std::nullopt;
  } else if (command == "key") {
    event = parser.KeyEvent();
  } else if (command == "click") {
    event = parser.PointerEvent(ScriptEvent::Kind::Click);
  } else if (command == "move") {
    event = parser.PointerEvent(ScriptEvent::Kind::Move);
  } else if (command == "dump") {
    event = parser.DumpEvent();
  } else if (command == "close") {
    parser.Count(1, 1, "nothing more");
    event = parser.Event(ScriptEvent::Kind::Close);
  } else {
    parser.Fail("unknown command " + QuotedWord(words[0]) +
                " (key, click, move, wait, dump, close, time or mouse)");
  }
  // Every event comes at least its waits after the one before: the clock would pass its range.
  constexpr std::int64_t kClockRange = kLastTick * kNanoTicksPerTick;
  // Compared by subtraction, so that no sum can overflow; waited stays at or below kClockRange
  // because each event passes this check first.
  if (delay.value_or(0) > kClockRange - waited) {
    parser.Fail("the waits up to here add up to more than " + std::to_string(kLastTick) +
                " ticks, the end of the clock");
  }
  waited += delay.value_or(0);
  // An event with no wait before it carries an empty delay, which is not the same as a delay of 0.
  event.delay = delay;
  // Emptied so that the next event does not inherit these waits.
  delay.reset();
  return event;
}

// A FIFO opened for reading waits for a writer with nothing said: it is opened without waiting
// first, and a read then tells a writer there (no bytes yet) from none (the end at once).
std::FILE* OpenScript(const std::string& path, Sink* notes) {
  struct stat status {};
  // A path that stat cannot find goes to fopen as well, whose failure the caller then reports.
  if (::stat(path.c_str(), &status) != 0 || !S_ISFIFO(status.st_mode)) {
    return std::fopen(path.c_str(), "rb");
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  char first = 0;
  ssize_t got = -1;
  do {
    // One byte is enough to tell the cases apart: 0 means no writer, EAGAIN a writer that has sent
    // nothing yet, and 1 a byte that must be put back.
    got = ::read(fd, &first, 1);
  } while (got < 0 && errno == EINTR);
  if (got == 0) {
    ::close(fd);
    if (notes != nullptr) {
      notes->write("velt: waiting for a program to write to the FIFO " + ShownName(path) +
                   ", the script to play (Ctrl+C gives up)\n");
    }
    do {
      // Without O_NONBLOCK this open sleeps until a writer comes; a signal that interrupts it only
      // starts it again.
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
  } else if (got < 0 && errno != EAGAIN) {
    ::close(fd);
    return nullptr;
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    ::close(fd);
  } else if (got == 1) {
    // Puts back the byte taken by the test above, or the script would lose its first character.
    std::ungetc(static_cast<unsigned char>(first), file);
  }
  return file;
}

Script Read(std::string text, bool headers) {
  ScriptReader reader(std::move(text), headers);
  std::vector<ScriptEvent> events;
  while (std::optional<ScriptEvent> event = reader.next()) events.push_back(std::move(*event));
  // The head is copied only after the last event, because next fills it in as it goes, cut_line
  // last of all.
  Script script = reader.head();
  script.events = std::move(events);
  return script;
}

}  // namespace

ScriptReader::ScriptReader(std::string text, bool headers)
    : text_(std::move(text)), headers_(headers) {
  if (text_.size() > kMaxScriptBytes) throw ScriptTooLong("the script");
  // Also sets up the first reading: it steps over a byte order mark and finds out whether the text
  // is a recording.
  rewind();
}

// Puts every part of the reading state back, so the same text can be played again with the same
// events and line numbers.
void ScriptReader::rewind() {
  at_ = 0;
  any_event_ = false;
  delay_.reset();
  line_number_ = time_line_ = mouse_line_ = waited_ = 0;
  head_ = {};
  // Some editors start a UTF-8 file with a byte order mark: it is no part of the first line.
  if (std::string_view(text_).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    at_ = kByteOrderMark.size();
  }
  // The recorder writes every line whole, newline and all, as the game goes; a recording that
  // was cut off (the program was killed, the disk ran full) ends in part of a line, which is
  // left out whatever it holds: "key s" may be all that was written of "key space".
  recording_ = std::string_view(text_).substr(at_, kRecordingMark.size()) == kRecordingMark;
}

std::optional<ScriptEvent> ScriptReader::next() {
  while (at_ < text_.size()) {
    const std::string_view rest = std::string_view(text_).substr(at_);
    // Without a newline find gives npos, and the line then runs to the end of the text.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const bool last_unfinished = end == rest.size();
    const std::string_view line = rest.substr(0, end);
    // Steps over the newline too, but not past the end when there is none.
    at_ += std::min(end + 1, rest.size());
    // Counted before blank and comment lines are skipped, so messages give the line an editor
    // shows.
    ++line_number_;
    // A script that is no recording keeps its last line even without a newline.
    if (recording_ && last_unfinished) {
      head_.cut_line = line_number_;
      break;
    }
    const std::vector<std::string_view> words = Words(line);
    // A '#' begins a comment only at the start of a line's first word; after a command it is an
    // ordinary word.
    if (words.empty() || words[0].front() == '#') continue;
    std::optional<ScriptEvent> event =
        ReadLine(LineParser(line_number_, words), headers_, any_event_, head_, delay_, time_line_,
                 mouse_line_, waited_);
    if (event) {
      any_event_ = true;
      return event;
    }
  }
  at_ = text_.size();
  return std::nullopt;
}

Script ReadScript(std::string_view text) {
  return Read(std::string(text), true);
}

// With no head allowed, a time or mouse line is an error here, and only the events are returned.
std::vector<ScriptEvent> ParseScript(std::string_view text) {
  return Read(std::string(text), false).events;
}

// Each setting comes from the override, else the script, else the default. A note is made only
// when an override displaces something the script itself said, not when it replaces a default.
RunStart StartOfRun(const Script& script, std::int64_t default_time_of_day_ns, bool default_mouse,
                    std::optional<std::int64_t> time_override, std::optional<bool> mouse_override) {
  RunStart start{script.time_of_day_ns.value_or(default_time_of_day_ns),
                 script.mouse.value_or(default_mouse),
                 {}};
  if (time_override) {
    if (script.time_of_day_ns) {
      start.notes.push_back("option time " + TimeOfDayText(*time_override) + " over the script's " +
                            TimeOfDayText(*script.time_of_day_ns));
    }
    start.time_of_day_ns = *time_override;
  }
  const auto word = [](bool on) { return on ? std::string("on") : std::string("off"); };
  if (mouse_override) {
    if (script.mouse) {
      start.notes.push_back("option mouse " + word(*mouse_override) + " over the script's " +
                            word(*script.mouse));
    }
    start.mouse = *mouse_override;
  }
  if (script.cut_line) {
    start.notes.push_back("note script line " + std::to_string(*script.cut_line) +
                          " was cut off half-written and is left out");
  }
  return start;
}

std::optional<std::int64_t> TimeOfDayNamed(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view clock = text.substr(0, point);
  // Two digits are required in each place, so "9:30:00" is refused for its length.
  if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':') return std::nullopt;
  // A character that is no digit counts as -1000, which keeps its whole field below zero whatever
  // the other digit is: "1x" gives -990 and fails the range check.
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1000; };
  const auto field = [&](std::size_t at) { return digit(clock[at]) * 10 + digit(clock[at + 1]); };
  const int hours = field(0), minutes = field(3), seconds = field(6);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    return std::nullopt;
  }
  std::int64_t ns = 0;
  if (point != std::string_view::npos) {
    const std::string_view fraction = text.substr(point + 1);
    if (fraction.empty() || fraction.size() > 9) return std::nullopt;
    // Fills up to nine places, so ".25" becomes 250000000 nanoseconds.
    for (std::size_t i = 0; i < 9; ++i) {
      const int d = i < fraction.size() ? digit(fraction[i]) : 0;
      if (d < 0) return std::nullopt;
      ns = ns * 10 + d;
    }
  }
  // 60LL makes the sum 64 bits wide before the multiplication: 09:30:00.25 is 34200 seconds, so
  // 34200250000000.
  return ((hours * 60LL + minutes) * 60 + seconds) * 1'000'000'000 + ns;
}

// The reverse of TimeOfDayNamed: 34200250000000 gives "09:30:00.25". The hours are not wrapped at
// 24, so the time must lie within one day to be read back.
std::string TimeOfDayText(std::int64_t ns) {
  const std::int64_t seconds = ns / 1'000'000'000;
  return ZeroPadded(seconds / 3600, 2) + ":" + ZeroPadded(seconds / 60 % 60, 2) + ":" +
         ZeroPadded(seconds % 60, 2) + FractionText(ns % 1'000'000'000, 9);
}

// Writes what LineParser reads: a half pixel becomes "100.5 50", and a click always names its
// button, though a script may leave out "left".
std::string EventText(const ScriptEvent& event) {
  using Kind = ScriptEvent::Kind;
  const auto pixel = [&event] {
    return std::to_string(event.x) + (event.half_x ? ".5 " : " ") + std::to_string(event.y);
  };
  switch (event.kind) {
    case Kind::Key: {
      // A key typed live has no name yet: it is named as a script would name it.
      const std::string name = event.name.empty() ? KeyEvent(event.key).name : event.name;
      if (name == "code") {
        return "key code " + std::to_string(event.key.ascii) + " " + std::to_string(event.key.scan);
      }
      return "key " + name;
    }
    case Kind::Click:
      return "click " + pixel() + (event.button == 1 ? " right" : " left");
    case Kind::Move:
      return "move " + pixel();
    case Kind::Dump:
      return "dump " + event.name;
    case Kind::Close:
      return "close";
  }
  return "";
}

// 2500000000 gives "wait 2.5", which NanoTicks reads back as the same number, so recorded waits
// lose nothing.
std::string WaitText(std::int64_t nano_ticks) {
  return "wait " + std::to_string(nano_ticks / kNanoTicksPerTick) +
         FractionText(nano_ticks % kNanoTicksPerTick, 9);
}

// Tries the key table's name first, then the typed character, and falls back to "code", which any
// pair of ASCII and scan code can be written with.
ScriptEvent KeyEvent(Key key) {
  ScriptEvent event;
  event.kind = ScriptEvent::Kind::Key;
  event.key = key;
  event.name = "code";
  if (const std::string_view name = NameForKey(key); !name.empty()) {
    event.name = name;
    return event;
  }
  const std::optional<Key> typed = CharacterKey(static_cast<char>(key.ascii));
  // The character alone will do only if reading it back gives the same scan code; otherwise the
  // key keeps "code" and both numbers are written.
  if (key.ascii > ' ' && typed && typed->scan == key.scan)
    event.name.assign(1, static_cast<char>(key.ascii));
  return event;
}

std::string ReadScriptFile(const std::string& path, Sink* notes) {
  errno = 0;
  std::FILE* file = OpenScript(path, notes);
  if (file == nullptr) {
    throw std::invalid_argument("cannot read the script " + ShownName(path) + ErrnoReason());
  }
  std::string text;
  char chunk[1 << 16];
  bool failed = false;
  // Reading stops one chunk past the limit: a device that never ends costs no more than that.
  while (text.size() <= kMaxScriptBytes) {
    errno = 0;
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
    text.append(chunk, got);
    // A short read means the end or an error, and only ferror tells which.
    if (got < sizeof chunk) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  // fclose may change errno, which the message below still needs.
  const int error = errno;
  std::fclose(file);
  errno = error;
  if (failed) {
    throw std::invalid_argument("cannot read the script " + ShownName(path) + ErrnoReason());
  }
  // ScriptReader has the same limit, but here the message can name the file.
  if (text.size() > kMaxScriptBytes) throw ScriptTooLong("the script " + ShownName(path));
  return text;
}

}  // namespace velt::trace
