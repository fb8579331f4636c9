// SPDX-License-Identifier: MIT
// The game in a web page. The page calls in here (the build exports these functions by name):
// velt_put_file hands the program a data file that the page fetched from its folder, before
// anything runs; velt_still shows the still picture the page opens on; velt_play runs the program
// once the player's first gesture has allowed sound, recording the game and tracing it as it goes;
// velt_open_recording reads a recording for velt_replay to play; velt_run_script plays a script
// on a virtual clock, as `velt --headless` does; and velt_gif makes the frames of a script's GIF.
// Scripts and recordings come in as bytes in the module's heap (pointer and length), as a
// file's bytes reach the command line.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/run_setup.h"
#include "app/web_gif.h"
#include "board/geometry.h"
#include "game/run.h"
#include "narration/narrator.h"
#include "platform/devices/font.h"
#include "platform/headless/headless_host.h"
#include "platform/keys/host_keys.h"
#include "platform/keys/key_table.h"
#include "platform/pc.h"
#include "platform/trace/recorder.h"
#include "platform/trace/script.h"
#include "platform/trace/script_source.h"
#include "platform/trace/trace.h"
#include "platform/web/page.h"
#include "platform/web/page_disk.h"
#include "platform/web/page_sink.h"
#include "platform/web/still_picture.h"
#include "platform/web/web_host.h"

namespace {

// The data files are in the page's one folder (platform/web/page_disk.h).
constexpr const char* kDataDir = ".";

// The program to its end; a failure to start is said on the page's console, as the command
// line says it.
int Play(velt::Pc& pc) {
  std::string failure;
  const int code =
      velt::RunToEnd(pc, [&] { return velt::RunGame(pc, {.data_dirs = {kDataDir}}, failure); });
  if (!failure.empty()) {
    const std::string message = "velt: " + failure + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
  }
  return code;
}

// `time` (HH:MM:SS, or empty) and `mouse` (0 or 1, or -1) stand for the command line's --time
// and --no-mouse.
std::optional<std::int64_t> TimeOverride(const char* time) {
  if (*time == '\0') return std::nullopt;
  const std::optional<std::int64_t> ns = velt::trace::TimeOfDayNamed(time);
  if (!ns) throw std::invalid_argument("not a time: " + std::string(time));
  return ns;
}
std::optional<bool> MouseOverride(int mouse) {
  return mouse >= 0 ? std::optional<bool>(mouse != 0) : std::nullopt;
}

// A script's or a recording's bytes, opened as the command line opens its files.
velt::OpenedScript Opened(const std::uint8_t* bytes, std::size_t length, const char* name,
                          const char* time, int mouse) {
  return velt::OpenScript(std::string(reinterpret_cast<const char*>(bytes), length), name,
                          TimeOverride(time), MouseOverride(mouse));
}

// The narrator's words and board for the page (`velt_narrate`), where screen reader mode shows
// them in its live region and its grid (platform/web/a11y.js).
class PageNarration final : public velt::NarrationSink {
 public:
  void say(std::string_view sentence) override {
    velt_narrate(kVeltSentence, sentence.data(), static_cast<int>(sentence.size()));
  }
  // The 64 squares, a1 first (none when no board is shown), then the box's square after a
  // colon (-1 for none).
  void board(const velt::BoardView& board) override {
    const std::string text = board.squares + ":" + std::to_string(board.box);
    velt_narrate(kVeltBoard, text.data(), static_cast<int>(text.size()));
  }
  // Where screen reader mode clicks to play square 0 (a1) to 63 (h8): its middle, a pixel of
  // the picture, "x,y" for each, a space between.
  void squares() {
    std::string text;
    for (int square = 0; square < 64; ++square) {
      text += (square > 0 ? " " : "") + std::to_string(velt::MiddleX(2 + square % 8)) + "," +
              std::to_string(velt::MiddleY(2 + square / 8));
    }
    velt_narrate(kVeltSquares, text.data(), static_cast<int>(text.size()));
  }
  // The answers a line each: the score, the moves, the eight rows, the eight columns.
  void answers(const velt::Answers& answers) override {
    std::string text = answers.score + "\n" + answers.moves;
    for (const std::string& row : answers.rows) text += "\n" + row;
    for (const std::string& column : answers.columns) text += "\n" + column;
    velt_narrate(kVeltStatus, text.data(), static_cast<int>(text.size()));
  }
};

// The recording velt_open_recording read, for velt_replay.
std::optional<velt::OpenedScript> opened;

// The last GIF's frames, packed (velt_gif).
std::vector<std::uint8_t> gif_bytes;

// A run in the page with its trace going to the page and told in words for screen reader mode;
// `more` adds what else watches it (the recorder).
template <class More>
int RunTraced(velt::Host& host, const std::vector<std::string>& notes, More&& more) {
  velt::PageSink trace_out(kVeltTrace);
  PageNarration words;
  words.squares();
  velt::app::Watchers watchers;
  watchers.trace({.echo = &trace_out, .echo_name = "the page's trace", .keep = false});
  watchers.narrator.emplace(words);
  more(watchers);
  velt::Pc pc(host);
  watchers.attach(pc, host, notes);
  return Play(pc);
}

}  // namespace

extern "C" {

// A data file of the page, `length` bytes at `bytes` (the page keeps them): put in the page's
// folder under `name`.
void velt_put_file(const char* name, const std::uint8_t* bytes, std::size_t length) {
  velt::PutPageFile(name, std::vector<std::uint8_t>(bytes, bytes + length));
}

int velt_still() {
  const bool shown = velt::ShowFirstFrame(
      [](velt::Pc& pc) { return velt::RunGame(pc, {.data_dirs = {kDataDir}}); });
  return shown ? 1 : 0;
}

// The KeyboardEvent.code of a key the PC has, by its usage (the page asks for all of them once
// and keeps the table); null for other usages.
const char* velt_key_code(int usage) {
  static std::string code;
  code = velt::CodeForUsage(usage);
  return code.empty() ? nullptr : code.c_str();
}

// The eight rows of our glyph for a character, so that the page's tests can read the canvas as
// text with the game's own font.
const std::uint8_t* velt_glyph(int character) {
  return velt::GlyphFor(static_cast<std::uint8_t>(character)).data();
}

// The most a script or a recording may hold: the page hands on one byte more of a longer one,
// to be refused, and no more.
std::size_t velt_max_script_bytes() {
  return velt::trace::kMaxScriptBytes;
}

// What a key going down means (HostKeyWord), with the modifier bits (VeltMods) and in a replay
// or not: the page asks for every key once, at its start, and keeps the table. "fullscreen" is
// the page's to do; the program is handed every other key and does what it means.
const char* velt_host_key(int usage, int modifiers, int replay) {
  const velt::KeyMods mods{.alt = (modifiers & kAlt) != 0, .altgr = (modifiers & kAltGr) != 0};
  return velt::HostKeyWord(velt::HostKeyFor(usage, mods, replay != 0)).data();
}

// Plays the program to its end, `speed` times faster (1 to 16); returns its exit code. The game
// is recorded and traced to the page as it goes.
int velt_play(int mouse, int speed) {
  const auto host = velt::OpenWebHost({.mouse = mouse != 0, .speed = speed});
  velt::PageSink recording(kVeltRecording);
  return RunTraced(*host, {}, [&](velt::app::Watchers& watchers) {
    watchers.recorder.emplace(recording, "the recording in the page", host->time_of_day_ns(),
                              mouse != 0, "velt " VELT_VERSION " in a web page");
  });
}

// Reads a recording (or any script) for velt_replay; `name` is what messages call it. Returns ""
// or why it cannot be played, as the command line's --replay says it.
const char* velt_open_recording(const std::uint8_t* bytes, std::size_t length, const char* name,
                                const char* time, int mouse) {
  static std::string problem;
  problem.clear();
  opened.reset();
  try {
    opened.emplace(Opened(bytes, length, name, time, mouse));
  } catch (const std::invalid_argument& error) {
    problem = error.what();
  }
  return problem.c_str();
}

// Plays the recording velt_open_recording read, `speed` times faster; returns the exit code (-1
// with none to play). Its trace goes to the page.
int velt_replay(int speed) {
  if (!opened) return -1;
  velt::OpenedScript replay = std::move(*opened);
  opened.reset();
  const auto host = velt::OpenWebHost({.mouse = replay.start.mouse,
                                       .speed = speed,
                                       .time_of_day_ns = replay.start.time_of_day_ns,
                                       .replay = velt::ScriptSource(std::move(replay.reader))});
  return RunTraced(*host, replay.start.notes, [](velt::app::Watchers&) {});
}

// The trace of a script, byte for byte what `velt --headless` writes for it, or a line starting
// "error: " with the command line's message (which names the script `name`, when given) for a
// script that cannot be run.
const char* velt_run_script(const std::uint8_t* bytes, std::size_t length, const char* name,
                            const char* time, int mouse) {
  static std::string trace;
  velt::trace::StringSink out;
  try {
    velt::OpenedScript script = Opened(bytes, length, name, time, mouse);
    const std::vector<std::string> notes = script.start.notes;
    velt::HeadlessHost host(std::move(script));
    velt::app::Watchers watchers;
    watchers.trace({.echo = &out, .keep = false});
    velt::Pc pc(host);
    watchers.attach(pc, host, notes);
    Play(pc);
    trace = out.text();
  } catch (const std::exception& error) {
    trace = std::string("error: ") + error.what() + "\n";
  }
  return trace.c_str();
}

// The page's "Save as GIF": a recording (or any script) played as velt_run_script plays it, and
// its GIF's frames at `scale` (1 to 3), `speed` times faster (1 to 16), packed for the page's
// encoder (PackGif). Returns "" and the frames in velt_gif_bytes, or why the script cannot be
// played.
const char* velt_gif(const std::uint8_t* bytes, std::size_t length, const char* time, int mouse,
                     int scale, int speed) {
  static std::string problem;
  problem.clear();
  gif_bytes.clear();
  try {
    velt::OpenedScript script = Opened(bytes, length, "", time, mouse);
    velt::HeadlessHost host(std::move(script));
    velt::app::Watchers watchers;
    watchers.gif({.scale = scale, .speed = speed});
    velt::Pc pc(host);
    watchers.attach(pc, host);
    Play(pc);
    gif_bytes = velt::app::PackGif(*watchers.gif_image());
  } catch (const std::exception& error) {
    problem = error.what();
  }
  return problem.c_str();
}

// The frames velt_gif packed, and their length in bytes.
const std::uint8_t* velt_gif_bytes() {
  return gif_bytes.data();
}
std::size_t velt_gif_length() {
  return gif_bytes.size();
}
}
