// SPDX-License-Identifier: MIT
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <regex>
#include <vector>

#include "platform/exit_codes.h"
#include "platform/trace/same_file.h"
#include "platform/trace/script.h"

namespace velt::app {
namespace {

// What the parser fills in, before it becomes a CommandLine.
struct Parsed {
  CommandLine line;
  std::string time;
  CLI::Option* time_option = nullptr;
  bool no_mouse = false;
  CLI::Option* no_mouse_option = nullptr;
};

// A whole number from `low` to `high`, said in our words when it is not one ("2.5" is not).
CLI::Validator WholeNumber(std::int64_t low, std::int64_t high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool good = error == std::errc() && end == text.data() + text.size() &&
                          value >= low && value <= high;
        return good ? std::string()
                    : velt::trace::QuotedWord(text) + " is not a number from " +
                          std::to_string(low) + " to " + std::to_string(high);
      },
      "N");
}

// --gif and what shapes the GIF, each only with it.
void DefineGifOptions(CLI::App& app, GifCommandLine& gif) {
  auto* path = app.add_option("--gif", gif.path,
                              "Write the run as an animated GIF to FILE, once it has ended");
  app.add_flag("--gif-once", gif.once, "The GIF plays once instead of for ever")->needs(path);
  app.add_option("--gif-speed", gif.speed, "The GIF runs N times faster than the game, 1 to 16")
      ->check(WholeNumber(1, 16))
      ->needs(path);
  app.add_option("--gif-scale", gif.scale, "The GIF's pixels are N times the screen's, 1 to 3")
      ->check(WholeNumber(1, 3))
      ->needs(path);
  app.add_option("--gif-moves", gif.moves,
                 "Only moves FROM to TO in the GIF (20-40; 20- to the end)")
      ->check(CLI::Validator(
          [](std::string& text) {
            return GifMoves(text) ? std::string()
                                  : velt::trace::QuotedWord(text) +
                                        " is not moves FROM-TO, from 1 on (20-40, or 20- to the "
                                        "end)";
          },
          "FROM-TO"))
      ->needs(path);
}

void DefineOptions(CLI::App& app, Parsed& parsed) {
  CommandLine& line = parsed.line;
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
      ->check(WholeNumber(1, 16))
      ->excludes(headless);
  parsed.time_option =
      app.add_option("--time", parsed.time,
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
      ->check(WholeNumber(1, 1'000'000'000))
      ->needs(headless);
  parsed.no_mouse_option =
      app.add_flag("--no-mouse", parsed.no_mouse,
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
  DefineGifOptions(app, line.gif);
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

// CLI11's complaints about the command line, in our voice (main puts "velt: " first, as before
// every message of ours): its sentence carried on in lower case, and where to look next.
std::string RefusedCommandLine(std::string what) {
  static const std::regex missing(R"(^(-[-A-Za-z0-9]+): [0-9]+ required .* missing$)");
  what = std::regex_replace(what, missing, "$1 needs a value");
  if (what.size() > 1 && std::isupper(static_cast<unsigned char>(what[0])) &&
      std::islower(static_cast<unsigned char>(what[1]))) {
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
  }
  return what + " (velt --help lists the options)";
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

// What is wrong when an output would write over an input or another output; the data files are
// only ever read.
std::optional<std::string> WritesOverAFile(const CommandLine& line) {
  std::vector<velt::trace::NamedFile> inputs, outputs;
  if (!line.script.empty()) inputs.push_back({"--script", line.script});
  if (!line.replay.empty()) inputs.push_back({"--replay", line.replay});
  if (!line.trace.empty()) outputs.push_back({"--trace", line.trace});
  if (!line.record.empty()) outputs.push_back({"--record", line.record});
  if (!line.gif.path.empty()) outputs.push_back({"--gif", line.gif.path});
  return velt::trace::SameFileProblem(inputs, outputs, line.dump_dir, line.png);
}

// The options that only make sense with another one given.
std::optional<std::string> MissingOption(const CommandLine& line) {
  if (line.dump_dir.empty()) {
    if (line.png) return "--png needs --dump-dir DIR, the folder where the dumps go";
    if (line.dump_every_wait) {
      return "--dump-every-wait needs --dump-dir DIR, the folder where the dumps go";
    }
  }
  if (line.time && !line.headless && line.replay.empty()) {
    return "--time needs --headless or --replay";
  }
  return std::nullopt;
}

}  // namespace

std::optional<CommandLine> ReadCommandLine(int argc, char** argv) {
  CLI::App app("Velt: Reversi against the computer");
  Parsed parsed;
  DefineOptions(app, parsed);
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (const std::optional<std::string> wrong = OneDashWord(words, app)) {
    throw Refusal{kExitBadInput, *wrong};
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() != 0) {
      throw Refusal{kExitBadInput, RefusedCommandLine(Cleaned(error.what(), words))};
    }
    app.exit(error);  // the help or the version
    return std::nullopt;
  }
  CommandLine& line = parsed.line;
  if (parsed.time_option->count() > 0) line.time = velt::trace::TimeOfDayNamed(parsed.time);
  if (parsed.no_mouse_option->count() > 0) line.mouse = !parsed.no_mouse;
  if (const std::optional<std::string> missing = MissingOption(line)) {
    throw Refusal{kExitBadInput, *missing};
  }
  // Before anything is opened for writing.
  if (const std::optional<std::string> problem = WritesOverAFile(line)) {
    throw Refusal{kExitBadInput, *problem};
  }
  return line;
}

}  // namespace velt::app
