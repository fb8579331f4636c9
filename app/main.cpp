// SPDX-License-Identifier: MIT
// velt: the desktop game, or a headless run of a script for tests, replays and screenshots.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/gif_options.h"
#include "app/run_setup.h"
#include "app/speech.h"
#include "app/window.h"
#include "game/data_files.h"
#include "game/run.h"
#include "narration/spoken.h"
#include "platform/devices/clock.h"
#include "platform/exit_codes.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/dump.h"
#include "platform/trace/output_file.h"
#include "platform/trace/recorder.h"
#include "platform/trace/script.h"
#include "platform/trace/script_source.h"
#include "platform/trace/trace.h"

namespace velt::app {
namespace {

std::vector<std::string> DataFolders(const std::string& data_dir) {
  const char* variable = std::getenv("VELT_DATA");
  return velt::DataFolders(
      {.option = data_dir.empty() ? std::nullopt : std::optional<std::string>(data_dir),
       .variable = variable ? std::optional<std::string>(variable) : std::nullopt,
       .program = RunningProgram()});
}

// The one place where a run that the host ended comes back: its exit code. A trace, a dump, a
// recording or the GIF not written ends the run as lost output. The GIF is written once the
// run has ended.
int Play(Pc& pc, const CommandLine& line, const Watchers& watchers, std::optional<GifFile>& gif) {
  const GameOptions options{.data_dirs = DataFolders(line.data_dir)};
  std::string failure;
  const int code = RunToEnd(pc, [&] { return RunGame(pc, options, failure); });
  if (!failure.empty()) std::cerr << "velt: " << failure << "\n";
  // The recorder has said its failure as it came, and let the game go on.
  bool lost = watchers.recorder && !watchers.recorder->failure().empty();
  if (const std::optional<std::string> output = watchers.output_failure()) {
    std::cerr << "velt: " << *output << "\n";
    lost = true;
  }
  if (const trace::GifImage* image = watchers.gif_image(); gif && image) {
    if (const std::optional<std::string> problem = gif->write(*image)) {
      std::cerr << "velt: " << *problem << "\n";
      lost = true;
    }
  }
  return lost ? kExitOutputFailed : code;
}

// Runs `open`, which may throw what opening a file throws, as a refusal of the run.
template <class Open>
auto Refused(Open&& open) {
  try {
    return open();
  } catch (const std::invalid_argument& error) {
    throw Refusal{kExitBadInput, error.what()};
  } catch (const trace::OutputError& error) {
    throw Refusal{kExitBadInput, error.what()};
  }
}

// A script or a recording named on the command line, opened as every entry opens one.
OpenedScript OpenScriptFile(const std::string& path, const CommandLine& line) {
  const std::string text = Refused([&] { return trace::ReadScriptFile(path); });
  return Refused([&] { return OpenScript(text, trace::ShownName(path), line.time, line.mouse); });
}

// The trace file the command line names, opened and emptied.
std::optional<trace::OutputFile> OpenTrace(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return Refused([&] {
    std::optional<trace::OutputFile> file(std::in_place, path, "trace", &trace::StandardError());
    file->empty();
    return file;
  });
}

// A dump folder that could not be made is refused before the run; it is made with the first
// dump, so that a run that dumps nothing leaves none behind.
void CheckDumpFolder(const CommandLine& line) {
  if (!line.dump_dir.empty()) Refused([&] { trace::CheckDumpFolder(line.dump_dir); });
}

// The GIF's file the command line names, opened and emptied, and its capture of the run.
std::optional<GifFile> OpenGif(const CommandLine& line, Watchers& watchers) {
  if (line.gif.path.empty()) return std::nullopt;
  std::optional<GifFile> file = Refused([&] { return std::optional<GifFile>(line.gif); });
  watchers.gif({.scale = line.gif.scale, .speed = line.gif.speed},
               line.gif.moves.empty() ? std::nullopt : GifMoves(line.gif.moves));
  return file;
}

trace::TraceOptions DumpOptions(const CommandLine& line) {
  return {.keep = false,
          .dump_dir = line.dump_dir,
          .dump_every_wait = line.dump_every_wait,
          .png = line.png};
}

int PlayHeadless(const CommandLine& line) {
  if (line.script.empty()) throw Refusal{kExitBadInput, "--headless needs --script FILE"};
  // The script is read and found good before anything is written: a refusal changes no file.
  OpenedScript script = OpenScriptFile(line.script, line);
  CheckDumpFolder(line);
  std::optional<trace::OutputFile> trace_file = OpenTrace(line.trace);
  trace::TraceOptions options = DumpOptions(line);
  Watchers watchers;
  trace::StdioSink standard_output(stdout);
  options.echo = trace_file ? static_cast<trace::Sink*>(&*trace_file) : &standard_output;
  options.echo_name = line.trace.empty() ? "the trace to standard output"
                                         : "the trace " + trace::ShownName(line.trace);
  Refused([&] { watchers.trace(options); });
  std::optional<GifFile> gif = OpenGif(line, watchers);
  const std::vector<std::string> notes = script.start.notes;
  HeadlessHost host(std::move(script), line.max_ticks);
  Pc pc(host);
  watchers.attach(pc, host, notes);
  return Play(pc, line, watchers, gif);
}

// The recording's file, found good now, not after a game played for nothing; and before the
// trace is emptied, so that a second game refused here takes nothing from the first.
std::optional<trace::OutputFile> OpenRecording(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::optional<trace::OutputFile> file = Refused([&] {
    return std::optional<trace::OutputFile>(std::in_place, path, "recording",
                                            &trace::StandardError());
  });
  if (!file->lock()) throw Refusal{kExitBadInput, trace::Recorder::LockedMessage(*file)};
  return file;
}

// Without speech the game is still there to be played: it says why, and goes on.
std::unique_ptr<Speech> SpeechFor(const CommandLine& line) {
  if (!line.speak) return nullptr;
  try {
    return OpenSpeech();
  } catch (const std::runtime_error& error) {
    std::cerr << "velt: --speak: " << error.what() << "; the game goes on without speech\n";
    return nullptr;
  }
}

// The game in its window, watched by the trace and, when asked, the recorder and the narrator.
// Everything that can be refused is, before the window opens.
int PlayInWindow(const CommandLine& line) {
  if (!HasWindow()) {
    throw Refusal{kExitBadInput,
                  "this build has no desktop window; run it with --headless --script FILE"};
  }
  DesktopOptions window{.pixel_perfect = line.pixel_perfect, .fullscreen = line.fullscreen};
  LiveOptions live{.mouse = line.mouse.value_or(true), .speed = line.speed};
  std::vector<std::string> notes;
  if (!line.replay.empty()) {
    OpenedScript replay = OpenScriptFile(line.replay, line);
    live.mouse = replay.start.mouse;
    live.time_of_day_ns = replay.start.time_of_day_ns;
    notes = replay.start.notes;
    live.replay.emplace(std::move(replay.reader));
    window.title = "Velt: replay";
  }
  CheckDumpFolder(line);
  std::optional<trace::OutputFile> recording = OpenRecording(line.record);
  std::optional<trace::OutputFile> trace_file = OpenTrace(line.trace);
  trace::TraceOptions options = DumpOptions(line);
  if (trace_file) {
    options.echo = &*trace_file;
    options.echo_name = "the trace " + trace::ShownName(line.trace);
  }
  Watchers watchers;
  Refused([&] { watchers.trace(options); });
  // The recording's head too: a file that takes nothing (a full disk) is refused like any other
  // before the window opens. The game starts at the time of day the head gives.
  if (recording) {
    live.time_of_day_ns = LocalTimeOfDayNs();
    Refused([&] {
      watchers.recorder.emplace(std::move(*recording), *live.time_of_day_ns, live.mouse,
                                std::string("velt ") + VELT_VERSION);
    });
    watchers.recorder->tell_failure_to(&trace::StandardError());
  }
  std::optional<GifFile> gif = OpenGif(line, watchers);
  std::unique_ptr<Host> host;
  try {
    host = OpenWindow(window, std::move(live));
  } catch (const std::runtime_error& error) {
    throw Refusal{kExitNoDataOrWindow, error.what()};
  }
  Pc pc(*host);
  const std::unique_ptr<Speech> speech = SpeechFor(line);
  std::optional<SpokenNarration> spoken;
  if (speech) watchers.narrator.emplace(spoken.emplace(*speech));
  watchers.attach(pc, *host, notes);
  return Play(pc, line, watchers, gif);
}

}  // namespace
}  // namespace velt::app

int main(int argc, char** argv) {
  using namespace velt::app;
  try {
    const std::optional<CommandLine> line = ReadCommandLine(argc, argv);
    if (!line) return velt::kExitDone;
    return line->headless ? PlayHeadless(*line) : PlayInWindow(*line);
  } catch (const Refusal& refusal) {
    std::cerr << "velt: " << refusal.message << "\n";
    return refusal.exit_code;
  } catch (const std::exception& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return velt::kExitNoDataOrWindow;
  }
}
