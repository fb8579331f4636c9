// SPDX-License-Identifier: MIT
// velt: the desktop game, or a headless run of a script for tests, replays and screenshots.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/speech.h"
#include "app/window.h"
#include "game/data_files.h"
#include "game/run.h"
#include "narration/narrator.h"
#include "narration/spoken.h"
#include "platform/devices/clock.h"
#include "platform/exit_codes.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/dump.h"
#include "platform/trace/output_file.h"
#include "platform/trace/recorder.h"
#include "platform/trace/same_file.h"
#include "platform/trace/script.h"
#include "platform/trace/trace.h"

namespace {

struct CommandLine {
  bool headless = false;
  std::string script;
  std::string trace;
  std::string dump_dir;
  bool dump_every_wait = false;
  bool png = false;
  std::string time;
  CLI::Option* time_option = nullptr;
  bool no_mouse = false;
  CLI::Option* no_mouse_option = nullptr;
  std::int64_t max_ticks = velt::HeadlessOptions{}.max_ticks;
  std::string data_dir;  // empty: the game searches its usual folders
  bool pixel_perfect = false;
  bool fullscreen = false;
  bool speak = false;
  std::string record;
  std::string replay;
  int speed = 1;
};

void DefineOptions(CLI::App& app, CommandLine& line) {
  app.footer(
      "Keys: with a mouse, click a square to place your disc (the space bar does nothing then);\n"
      "without one (--no-mouse), the arrow keys move the box and space places a disc. H or T at\n"
      "the coin toss; + and - step through the game; N new game, Q quit, S sound on and off;\n"
      "F11 or Alt+Enter full screen.");
  app.set_version_flag("--version", std::string("velt ") + VELT_VERSION);
  auto* headless = app.add_flag("--headless", line.headless,
                                "Play a script without a window, on a virtual clock");
  app.add_option("--script", line.script, "The script of inputs for --headless")
      ->check(CLI::ExistingFile)
      ->needs(headless);
  app.add_option("--trace", line.trace,
                 "Where the trace goes (headless default: standard output; in the window: none)");
  app.add_option("--dump-dir", line.dump_dir, "Folder for screen dumps");
  app.add_flag("--dump-every-wait", line.dump_every_wait, "Dump the screen at every input wait");
  app.add_flag("--png", line.png, "Also write PNG pictures of the dumps");
  auto* record = app.add_option("--record", line.record,
                                "Record the game in the window to FILE, to be replayed exactly")
                     ->excludes(headless);
  app.add_option("--replay", line.replay, "Replay a recording in the window (Esc stops it)")
      ->check(CLI::ExistingFile)
      ->excludes(headless)
      ->excludes(record);
  app.add_option("--speed", line.speed,
                 "Run the game's clock N times faster in the window, 1 to 16 (Tab held: 4)")
      ->check(CLI::Range(1, 16))
      ->excludes(headless);
  line.time_option =
      app.add_option("--time", line.time,
                     "Time of day at the start, HH:MM:SS[.fraction] (default: the script's, or "
                     "12:00:00)")
          ->check(CLI::Validator(
              [](std::string& text) {
                return velt::trace::TimeOfDayNamed(text)
                           ? std::string()
                           : velt::trace::QuotedWord(text) + " is not a time HH:MM:SS[.fraction]";
              },
              "HH:MM:SS"));
  app.add_option("--max-ticks", line.max_ticks, "End a headless run after this many clock ticks")
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}))
      ->needs(headless);
  line.no_mouse_option =
      app.add_flag("--no-mouse", line.no_mouse,
                   "Play as without a mouse: the arrow keys move the box, space places a disc");
  app.add_option("--data", line.data_dir,
                 "Folder of VELT.COL and VELT.SCR, the only one looked in (default: the current "
                 "folder, then $VELT_DATA, then the installed data)")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--pixel-perfect", line.pixel_perfect, "Square pixels in whole multiples")
      ->excludes(headless);
  app.add_flag("--fullscreen", line.fullscreen, "Start full screen")->excludes(headless);
  app.add_flag("--speak", line.speak,
               "Say what the screen shows aloud through speech-dispatcher, for a player who "
               "cannot see it")
      ->excludes(headless);
}

std::vector<std::string> DataFolders(const std::string& data_dir) {
  const char* variable = std::getenv("VELT_DATA");
  return velt::DataFolders(
      {.option = data_dir.empty() ? std::nullopt : std::optional<std::string>(data_dir),
       .variable = variable ? std::optional<std::string>(variable) : std::nullopt,
       .program = velt::RunningProgram()});
}

// The one place where a run that the host ended comes back: its exit code.
int Play(velt::Pc& pc, const std::string& data_dir) {
  const velt::GameOptions options{.data_dirs = DataFolders(data_dir)};
  return velt::RunToEnd(pc, [&] { return velt::RunGame(pc, options); });
}

// Opens and empties the trace file the command line names; false, with the reason said, when
// it cannot.
bool OpenTrace(const std::string& path, std::optional<velt::trace::OutputFile>& file) {
  try {
    file.emplace(path, "trace", &velt::trace::StandardError());
    file->empty();
    return true;
  } catch (const velt::trace::OutputError& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return false;
  }
}

int PlayHeadless(const CommandLine& line) {
  if (line.script.empty()) {
    std::cerr << "velt: --headless needs --script FILE\n";
    return velt::kExitBadInput;
  }
  std::string text;
  try {
    text = velt::trace::ReadScriptFile(line.script);
  } catch (const std::invalid_argument& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitBadInput;
  }
  std::optional<velt::trace::OutputFile> trace_file;
  velt::trace::StdioSink standard_output(stdout);
  if (!line.trace.empty() && !OpenTrace(line.trace, trace_file)) return velt::kExitBadInput;
  velt::HeadlessOptions options{
      .script = std::move(text),
      .dump_dir = line.dump_dir,
      .dump_every_wait = line.dump_every_wait,
      .png = line.png,
      .max_ticks = line.max_ticks,
      .echo = trace_file ? static_cast<velt::trace::Sink*>(&*trace_file) : &standard_output,
      .echo_name = line.trace.empty() ? "the trace to standard output"
                                      : "the trace " + velt::trace::ShownName(line.trace)};
  if (line.time_option->count() > 0) {
    options.time_of_day_override_ns = velt::trace::TimeOfDayNamed(line.time);
  }
  if (line.no_mouse_option->count() > 0) options.mouse_override = !line.no_mouse;
  std::unique_ptr<velt::HeadlessHost> host;
  try {
    host = std::make_unique<velt::HeadlessHost>(std::move(options));
  } catch (const std::invalid_argument& error) {
    std::cerr << "velt: " << velt::trace::ShownName(line.script) << ": " << error.what() << "\n";
    return velt::kExitBadInput;
  } catch (const std::runtime_error& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitBadInput;
  }
  velt::Pc pc(*host);
  const int code = Play(pc, line.data_dir);
  if (const auto& failure = host->output_failure()) {
    std::cerr << "velt: " << *failure << "\n";
    return velt::kExitOutputFailed;
  }
  return code;
}

// The files the window writes, opened before it opens.
struct WindowFiles {
  std::optional<velt::trace::OutputFile> recording;
  std::optional<velt::trace::OutputFile> trace;
};

// What the window is to do besides the game: record it, replay a recording, write a trace and
// dumps (their options and the trace's first lines). Returns an exit code when the command line
// asks for something that cannot be done.
std::optional<int> WindowExtras(const CommandLine& line, WindowFiles& files,
                                velt::DesktopOptions& options, velt::trace::TraceOptions& trace,
                                std::vector<std::string>& trace_notes) {
  options.speed = line.speed;
  trace = {.keep = false,
           .dump_dir = line.dump_dir,
           .dump_every_wait = line.dump_every_wait,
           .png = line.png};
  if (!line.record.empty()) {
    // Found out now, not after a game played for nothing; and before the trace is emptied, so
    // that a second game refused here takes nothing from the first.
    try {
      files.recording.emplace(line.record, "recording", &velt::trace::StandardError());
    } catch (const velt::trace::OutputError& error) {
      std::cerr << "velt: " << error.what() << "\n";
      return velt::kExitBadInput;
    }
    if (!files.recording->lock()) {
      std::cerr << "velt: " << velt::trace::Recorder::LockedMessage(*files.recording) << "\n";
      return velt::kExitBadInput;
    }
  }
  if (!line.trace.empty()) {
    if (!OpenTrace(line.trace, files.trace)) return velt::kExitBadInput;
    trace.echo = &*files.trace;
    trace.echo_name = "the trace " + velt::trace::ShownName(line.trace);
  }
  if (line.replay.empty()) return std::nullopt;
  velt::trace::Script script;
  try {
    script = velt::trace::ReadScript(velt::trace::ReadScriptFile(line.replay));
  } catch (const std::invalid_argument& error) {
    std::cerr << "velt: " << velt::trace::ShownName(line.replay) << ": " << error.what() << "\n";
    return velt::kExitBadInput;
  }
  const velt::trace::RunStart start = velt::trace::StartOfRun(
      script, velt::HeadlessOptions{}.start_time_of_day_s * velt::kNsPerSecond, true,
      line.time_option->count() > 0 ? velt::trace::TimeOfDayNamed(line.time) : std::nullopt,
      line.no_mouse_option->count() > 0 ? std::optional<bool>(!line.no_mouse) : std::nullopt);
  options.mouse = start.mouse;
  options.time_of_day_ns = start.time_of_day_ns;
  trace_notes = start.notes;
  options.replay = std::move(script.events);
  return std::nullopt;
}

// The game in its window, watched by the trace and, when asked, the recorder.
int PlayInWindow(const CommandLine& line) {
  if (!velt::app::HasWindow()) {
    std::cerr << "velt: this build has no desktop window; run it with --headless --script FILE\n";
    return velt::kExitBadInput;
  }
  velt::DesktopOptions options{
      .mouse = !line.no_mouse, .pixel_perfect = line.pixel_perfect, .fullscreen = line.fullscreen};
  WindowFiles files;
  velt::trace::TraceOptions trace_options;
  std::vector<std::string> trace_notes;
  if (const std::optional<int> refused =
          WindowExtras(line, files, options, trace_options, trace_notes)) {
    return *refused;
  }
  // The trace comes first: a dump folder that cannot be made is refused before a window opens.
  velt::Host* shown = nullptr;
  std::optional<velt::trace::RunTrace> trace;
  try {
    trace.emplace(trace_options, [&shown] { return shown != nullptr ? shown->now_ns() : 0; });
  } catch (const velt::trace::OutputError& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitBadInput;
  }
  // The recording's head too: a file that takes nothing (a full disk) is refused like any other
  // before the window opens. The game starts at the time of day the head gives.
  std::optional<velt::trace::Recorder> recorder;
  if (files.recording) {
    options.time_of_day_ns = velt::LocalTimeOfDayNs();
    try {
      recorder.emplace(std::move(*files.recording), *options.time_of_day_ns, options.mouse,
                       std::string("velt ") + VELT_VERSION);
    } catch (const velt::trace::OutputError& error) {
      std::cerr << "velt: " << error.what() << "\n";
      return velt::kExitBadInput;
    }
    recorder->tell_failure_to(&velt::trace::StandardError());
  }
  std::unique_ptr<velt::Host> host;
  try {
    host = velt::app::OpenWindow(options);
  } catch (const std::runtime_error& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitNoDataOrWindow;
  }
  shown = host.get();
  for (const std::string& note : trace_notes) trace->line(note);
  velt::Pc pc(*host);
  if (recorder) pc.watch(*recorder);
  pc.watch(*trace);
  trace->attach(pc.screen, pc.mouse);
  // Without speech the game is still there to be played: it says why, and goes on.
  std::unique_ptr<velt::Speech> speech;
  std::optional<velt::SpokenNarration> spoken;
  std::optional<velt::Narrator> narrator;
  if (line.speak) {
    try {
      speech = velt::app::OpenSpeech();
      spoken.emplace(*speech);
      narrator.emplace(*spoken);
      pc.watch(*narrator);
      narrator->attach(pc.screen, pc.mouse);
    } catch (const std::runtime_error& error) {
      std::cerr << "velt: --speak: " << error.what() << "; the game goes on without speech\n";
    }
  }
  const int code = Play(pc, line.data_dir);
  // A trace, a dump or a recording not written ends the run as it does headless. The recorder
  // has said its failure as it came, and let the game go on.
  bool lost = recorder && !recorder->failure().empty();
  if (const auto& failure = trace->output_failure()) {
    std::cerr << "velt: " << *failure << "\n";
    lost = true;
  }
  return lost ? velt::kExitOutputFailed : code;
}

// A message of the option parser with the command line's words in it as our messages show
// names (ShownName): a word with control bytes or of a flood of text is quoted and cut, and no
// control byte is left anywhere.
std::string Cleaned(std::string message, const std::vector<std::string>& words) {
  std::vector<std::string> unplain;
  for (const std::string& word : words) {
    if (velt::trace::ShownName(word) != word) unplain.push_back(word);
    // "--trace=VALUE": a message may show the value alone.
    const std::size_t equals = word.find('=');
    if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
      const std::string value = word.substr(equals + 1);
      if (velt::trace::ShownName(value) != value) unplain.push_back(value);
    }
  }
  // The longest first, so that a word within another is not shown twice.
  std::sort(unplain.begin(), unplain.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& word : unplain) {
    const std::string shown = velt::trace::ShownName(word);
    for (std::size_t at = message.find(word); at != std::string::npos;
         at = message.find(word, at + shown.size())) {
      message.replace(at, word.size(), shown);
    }
  }
  std::string out;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 32 && byte < 127) || c == '\n') {
      out += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    }
  }
  return out;
}

// CLI11's complaints about the command line, in our voice: "velt: " first, as every message of
// ours, its sentence carried on in lower case, and where to look next.
std::string RefusedCommandLine(std::string what) {
  if (what.size() > 1 && std::isupper(static_cast<unsigned char>(what[0])) &&
      std::islower(static_cast<unsigned char>(what[1]))) {
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
  }
  return "velt: " + what + " (velt --help lists the options)\n";
}

// A word of one dash and more letters ("-headless") is a long option that lost a dash: the
// parser would read it as -h and more, and show the help.
std::optional<std::string> OneDashWord(const std::vector<std::string>& words, const CLI::App& app) {
  for (const std::string& word : words) {
    if (word == "--") break;
    if (word.size() < 3 || word[0] != '-' || !std::isalpha(static_cast<unsigned char>(word[1]))) {
      continue;
    }
    const std::string long_name = "-" + word.substr(0, word.find('='));
    const bool known = app.get_option_no_throw(long_name) != nullptr;
    return velt::trace::ShownName(word) + " is not an option" +
           (known ? "; did you mean " + long_name + "?" : " (long options start with two dashes)");
  }
  return std::nullopt;
}

// Says so when an output would write over an input or another output; the data files are only
// ever read.
bool WritesOverAFile(const CommandLine& line) {
  std::vector<velt::trace::NamedFile> inputs, outputs;
  if (!line.script.empty()) inputs.push_back({"--script", line.script});
  if (!line.replay.empty()) inputs.push_back({"--replay", line.replay});
  if (!line.trace.empty()) outputs.push_back({"--trace", line.trace});
  if (!line.record.empty()) outputs.push_back({"--record", line.record});
  const std::optional<std::string> problem =
      velt::trace::SameFileProblem(inputs, outputs, line.dump_dir, line.png);
  if (problem) std::cerr << "velt: " << *problem << "\n";
  return problem.has_value();
}

// The options that only make sense with another one given.
std::optional<std::string> MissingOption(const CommandLine& line) {
  if (line.dump_dir.empty()) {
    if (line.png) return "--png needs --dump-dir DIR, the folder where the dumps go";
    if (line.dump_every_wait) {
      return "--dump-every-wait needs --dump-dir DIR, the folder where the dumps go";
    }
  }
  if (line.time_option->count() > 0 && !line.headless && line.replay.empty()) {
    return "--time needs --headless or --replay";
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Velt: Reversi against the computer");
  CommandLine line;
  DefineOptions(app, line);
  const std::vector<std::string> words(argv + 1, argv + argc);
  app.failure_message([&words](const CLI::App*, const CLI::Error& error) {
    return RefusedCommandLine(Cleaned(error.what(), words));
  });
  if (const std::optional<std::string> wrong = OneDashWord(words, app)) {
    std::cerr << "velt: " << *wrong << "\n";
    return velt::kExitBadInput;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int code = app.exit(error);
    return code == 0 ? velt::kExitDone : velt::kExitBadInput;
  }
  if (const std::optional<std::string> missing = MissingOption(line)) {
    std::cerr << "velt: " << *missing << "\n";
    return velt::kExitBadInput;
  }
  // Before anything is opened for writing.
  if (WritesOverAFile(line)) return velt::kExitBadInput;
  try {
    return line.headless ? PlayHeadless(line) : PlayInWindow(line);
  } catch (const std::exception& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitNoDataOrWindow;
  }
}
