// SPDX-License-Identifier: MIT
// The velt program's command line: what it refuses, and how it says so.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string output;  // standard output and standard error together
};

std::string VeltCommand(const std::string& arguments, const std::string& prefix = "") {
  return prefix + std::string(VELT_BINARY_DIR) + "/velt " + arguments + " 2>&1";
}

// The rest of what the program says, and how it ended.
Result Finish(FILE* pipe) {
  Result result;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// `prefix` goes before the program: a change of folder, a variable.
Result RunVelt(const std::string& arguments, const std::string& prefix = "") {
  FILE* pipe = popen(VeltCommand(arguments, prefix).c_str(), "r");
  if (pipe == nullptr) return {};
  return Finish(pipe);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VELT_BINARY_DIR) / "velt")) GTEST_SKIP() << "velt is not built";
    // A folder of its own: CTest runs the cases of this file side by side.
    dir_ = fs::path(VELT_BINARY_DIR) / "headless_command_line" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    Write("good.txt", "key h\n");
    Write("bad.txt", "key h\n\nclick 10 500\n");
  }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A command line to refuse, and what the refusal must say.
  struct Case {
    std::string arguments;
    std::string message;
  };

  // Every file of the test's folder as it is: a link as where it leads, a file as its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string path = entry.path().string();
      if (entry.is_symlink()) {
        files[path] = "-> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        files[path] = ReadFile(entry.path());
      } else {
        files[path] = entry.is_directory() ? "folder" : "other";
      }
    }
    return files;
  }

  // Each is refused with exit code 2 and a short message of ours, free of control bytes
  // whatever the command line held, having made, emptied or written no file.
  void ExpectRefused(const std::vector<Case>& cases) const {
    for (const Case& c : cases) {
      const std::map<std::string, std::string> before = Files();
      const Result result = RunVelt(c.arguments);
      const std::string shown = result.output.substr(0, 400);
      EXPECT_EQ(result.code, 2) << c.arguments << "\n" << shown;
      EXPECT_NE(result.output.find(c.message), std::string::npos) << c.arguments << "\n" << shown;
      // Every line of a refusal is ours.
      std::istringstream lines(result.output);
      for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.rfind("velt: ", 0), 0u) << c.arguments << "\n" << shown;
      }
      EXPECT_LT(result.output.size(), 400u) << c.arguments;
      EXPECT_TRUE(std::all_of(result.output.begin(), result.output.end(),
                              [](unsigned char b) { return b == '\n' || (b >= 32 && b < 127); }))
          << c.arguments << "\n"
          << shown;
      EXPECT_TRUE(Files() == before) << c.arguments << " changed a file";
    }
  }

  fs::path dir_;
};

TEST_F(CommandLine, HelpAndVersionSucceed) {
  const Result help = RunVelt("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
  const Result version = RunVelt("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output.rfind("velt ", 0), 0u) << version.output;
}

TEST_F(CommandLine, BadOptionsAreRefusedWithExitCodeTwo) {
  const std::string good = "--headless --script " + Path("good.txt");
  ExpectRefused({
      {"--frobnicate", "--frobnicate"},
      {"--headless", "--headless needs --script FILE"},
      {"--headless --script " + Path("missing.txt"), "missing.txt"},
      {"--headless --script " + Path("bad.txt"), "script line 3: y \"500\" is not a whole number"},
      // Nothing is made for a run that is refused, not even the dump folder.
      {"--headless --script " + Path("bad.txt") + " --dump-dir " + Path("new/dumps") + " --trace " +
           Path("new-trace.txt"),
       "script line 3"},
      {good + " --max-ticks many", "--max-ticks: \"many\" is not a number from 1 to 1000000000"},
      {"--speed abc", "velt: --speed: \"abc\" is not a number from 1 to 16 (velt --help"},
      {"--speed 2.5", "velt: --speed: \"2.5\" is not a number from 1 to 16"},
      {"--speed", "velt: --speed needs a value (velt --help lists the options)"},
      {good + " --time 24:00:00", "\"24:00:00\" is not a time HH:MM:SS"},
      {good + " --time 9:30:00", "\"9:30:00\" is not a time HH:MM:SS"},
      {good + " --time +1:00:00", "\"+1:00:00\" is not a time HH:MM:SS"},
      {good + " --max-ticks 0", "--max-ticks"},
      {good + " --fullscreen", "--fullscreen"},
      {good + " --data " + Path("no-such-folder"), "no-such-folder"},
      {good + " --trace " + Path("no-such-folder/trace.txt"),
       "cannot write the trace " + Path("no-such-folder/trace.txt") + ": No such file"},
      {"--script " + Path("good.txt"), "--headless"},
      {"--headless --script /dev/zero", "holds more than 33554432 bytes"},
      {"--headless --script /proc/self/mem",
       "cannot read the script /proc/self/mem: Input/output error"},
      // The window's own options, refused before any window would open.
      {"--record " + Path("no-such-folder/game.txt"),
       "cannot write the recording " + Path("no-such-folder/game.txt")},
      {"--record /dev/full", "cannot write the recording /dev/full: No space left on device"},
      {good + " --record " + Path("game.txt"), "--record"},
      {"--replay " + Path("bad.txt"), "bad.txt: script line 3"},
      {"--trace " + Path("no-such-folder/trace.txt"),
       "cannot write the trace " + Path("no-such-folder/trace.txt") + ": No such file"},
      // The recording, opened first, is not left behind as an empty file of the refused run's.
      {"--record " + Path("new-game.txt") + " --trace " + Path("no-such-folder/trace.txt"),
       "cannot write the trace " + Path("no-such-folder/trace.txt") + ": No such file"},
      {"--dump-dir " + Path("good.txt") + "/dumps",
       "cannot make the dump folder " + Path("good.txt") + "/dumps: Not a directory"},
      {"--replay " + Path("good.txt") + " --record " + Path("game.txt"), "--record"},
      {"--speed 17", "--speed"},
      {"--speed 0", "--speed"},
      {good + " --speed 2", "--speed"},
      {"--time 09:00:00", "--time needs --headless or --replay"},
      // The GIF's options, each in its range and only with the GIF.
      {good + " --gif-once", "--gif-once requires --gif"},
      {good + " --gif-scale 2", "--gif-scale requires --gif"},
      {good + " --gif " + Path("a.gif") + " --gif-speed 0",
       "--gif-speed: \"0\" is not a number from 1 to 16"},
      {good + " --gif " + Path("a.gif") + " --gif-speed 17",
       "--gif-speed: \"17\" is not a number from 1 to 16"},
      {good + " --gif " + Path("a.gif") + " --gif-scale 4",
       "--gif-scale: \"4\" is not a number from 1 to 3"},
      {good + " --gif " + Path("a.gif") + " --gif-moves 40-20", "\"40-20\" is not moves FROM-TO"},
      {good + " --gif " + Path("a.gif") + " --gif-moves 0-20", "\"0-20\" is not moves FROM-TO"},
      {good + " --gif " + Path("a.gif") + " --gif-moves 20", "\"20\" is not moves FROM-TO"},
      {good + " --gif " + Path("no-such-folder/a.gif"),
       "cannot write the GIF " + Path("no-such-folder/a.gif") + ": No such file"},
      // The parser's own refusals speak as the program does, and say where to look next.
      {"--bogus",
       "velt: the following argument was not expected: --bogus (velt --help lists the options)"},
      {"stray words", "velt: the following arguments were not expected: "},
      {"--speed 17", "velt: --speed: "},
      // Options that mean nothing without the folder they need.
      {good + " --png", "--png needs --dump-dir DIR"},
      {good + " --dump-every-wait", "--dump-every-wait needs --dump-dir DIR"},
      {"--png --record " + Path("game.txt"), "--png needs --dump-dir DIR"},
      // A long option with one dash would read as -h, the help, and more letters.
      {"-headless --script " + Path("good.txt"),
       "-headless is not an option; did you mean --headless?"},
      {"-frobnicate", "-frobnicate is not an option (long options start with two dashes)"},
      // The values of options are shown as a script's words are: control bytes escaped, a flood
      // of text cut short.
      {good + " --time \"$(printf 'a\\033[2Jb')\"", "--time: \"a\\x1b[2Jb\" is not a time"},
      {good + " --time=\"$(printf '\\007')\"", "--time: \"\\x07\" is not a time"},
      {good + " --data \"$(printf '\\033]0;x\\007')\"",
       "Directory does not exist: \"\\x1b]0;x\\x07\""},
      {"\"$(printf -- '--x\\033[31m')\"", "not expected: \"--x\\x1b[31m\""},
      {"--headless --script \"$(printf 'a\\033[2J')\"", "File does not exist: \"a\\x1b[2J\""},
      {good + " --data \"$(head -c 130000 /dev/zero | tr '\\0' x)\"",
       "Directory does not exist: \"" + std::string(40, 'x') + "\"... (130000 bytes)"},
      // An empty name is said to be one.
      {good + " --data ''", "--data: the name is empty: no folder has it"},
      {"--headless --script ''", "--script: the name is empty: no file has it"},
      {"--replay ''", "--replay: the name is empty: no file has it"},
  });
}

// An output is never the same file as an input or as another output, whatever path leads to it:
// the run is refused before it opens anything for writing.
TEST_F(CommandLine, AnOutputThatWouldWriteOverAFileIsRefused) {
  const std::string script = Path("good.txt");
  const std::string recording = Write("recording.txt", "# velt recording\nmouse off\nkey h\n");
  fs::remove(Path("new.txt"));
  fs::remove_all(Path("links"));
  fs::create_directories(dir_ / "links" / "sub");
  fs::create_hard_link(script, Path("links/hard.txt"));
  fs::create_symlink(script, Path("links/soft.txt"));
  fs::create_symlink("new.txt", Path("links/dangling.txt"));
  // Dump folders that hold an input under a dump's name, itself or by a link.
  fs::remove_all(Path("shots"));
  fs::create_directories(dir_ / "shots");
  fs::create_hard_link(script, Path("shots/0001-start.txt"));
  fs::remove_all(Path("pictures"));
  fs::create_directories(dir_ / "pictures");
  fs::create_symlink(recording, Path("pictures/0012-input.png"));
  const std::string dumped = Write("shots/00007-screen.scr", "key h\n");
  // The game's data files are inputs too, found where the game looks for them.
  fs::create_directories(dir_ / "data");
  for (const char* name : {"VELT.COL", "VELT.SCR"}) {
    fs::copy_file(fs::path(VELT_SOURCE_DIR) / "assets" / name, dir_ / "data" / name,
                  fs::copy_options::overwrite_existing);
  }
  const std::string data_folder = " --data " + Path("data");
  const std::string colours = Path("data/VELT.COL"), picture = Path("data/VELT.SCR");
  fs::remove_all(Path("data-links"));
  fs::create_directories(dir_ / "data-links");
  fs::create_symlink(picture, Path("data-links/picture"));
  fs::create_symlink(picture, Path("data-links/0001-screen.scr"));
  const std::string headless = "--headless --script " + script;
  const std::string same_as_script = " is the same file as --script " + script;
  ExpectRefused({
      {headless + " --trace " + script, "--trace " + script + same_as_script},
      {headless + " --trace " + Path("links/hard.txt"), same_as_script},
      {headless + " --trace " + Path("links/soft.txt"), same_as_script},
      {headless + " --trace " + Path("links/sub/../../good.txt"), same_as_script},
      {"--replay " + recording + " --trace " + recording,
       "--trace " + recording + " is the same file as --replay " + recording},
      {headless + " --gif " + Path("links/soft.txt"),
       "--gif " + Path("links/soft.txt") + same_as_script},
      {headless + " --gif " + Path("new.txt") + " --trace " + Path("new.txt"),
       "the two would write over each other"},
      // Two outputs to a file not made yet.
      {"--record " + Path("new.txt") + " --trace " + Path("new.txt"),
       "--record " + Path("new.txt") + " is the same file as --trace " + Path("new.txt") +
           ": the two would write over each other"},
      {"--record " + Path("links/dangling.txt") + " --trace " + Path("links/sub/../new.txt"),
       "the two would write over each other"},
      {headless + " --dump-dir " + Path("shots"), "the dump folder --dump-dir " + Path("shots") +
                                                      " holds 0001-start.txt, the same file as "
                                                      "--script " +
                                                      script},
      {"--headless --script " + dumped + " --dump-dir " + Path("shots"),
       "--script " + dumped + " is in the dump folder --dump-dir " + Path("shots") +
           " under a dump's name"},
      {"--record " + Path("shots/0002-input.txt") + " --dump-dir " + Path("shots") + "/.",
       "--record " + Path("shots/0002-input.txt") + " is in the dump folder"},
      {"--replay " + recording + " --dump-dir " + Path("pictures") + " --png",
       "holds 0012-input.png, the same file as --replay " + recording},
      {headless + data_folder + " --trace " + colours,
       "--trace " + colours + " is the same file as the data file " + colours +
           ": the run would write over what it reads"},
      {data_folder + " --record " + Path("data-links/picture"),
       "--record " + Path("data-links/picture") + " is the same file as the data file " + picture},
      {data_folder + " --trace " + Path("data/../data/VELT.COL"), "the same file as the data file"},
      {headless + data_folder + " --trace /dev/null --dump-dir " + Path("data-links"),
       "holds 0001-screen.scr, the same file as the data file " + picture},
  });
  // Without --png no picture is written: a link named as one is in no danger.
  const std::string data = std::string(" --data ") + VELT_SOURCE_DIR + "/assets";
  const Result without_png = RunVelt("--headless --script " + recording + data +
                                     " --trace /dev/null --dump-dir " + Path("pictures"));
  EXPECT_EQ(without_png.code, 0) << without_png.output;
  EXPECT_EQ(ReadFile(recording), "# velt recording\nmouse off\nkey h\n");
}

// A trace or a dump that cannot be written is no success: the run ends with exit code 3 and
// says what it could not write, whether the disk is full, a size limit is reached or the reader
// of a pipe has gone; a file written keeps its whole lines only.
TEST_F(CommandLine, FailedWritesEndTheRunWithExitCodeThree) {
  const std::string game = "--headless --data " + std::string(VELT_SOURCE_DIR) + "/assets";
  // A game whose trace is far longer than a pipe holds: its reader is gone before it ends.
  std::string long_game = "key h\n";
  for (int i = 0; i < 3000; ++i) long_game += "wait 1\nkey n\nwait 100\nkey y\n";
  const std::string script = " --script " + Write("long.txt", long_game);
  // A folder where the dump's file should go makes that file impossible to write.
  fs::create_directories(dir_ / "shots" / "0001-shot.scr");
  const std::string dumps = " --script " + Write("dumps.txt", "dump shot\n");
  const std::string many_dumps = " --script " + Write("many.txt", "key h\ndump a\ndump b\n");
  fs::remove_all(Path("limited"));
  fs::remove(Path("trace.fifo"));
  ASSERT_EQ(mkfifo(Path("trace.fifo").c_str(), 0600), 0);
  struct Failure {
    std::string arguments;  // after the program, and the shell around it
    std::string message;
    std::string trace = {};      // the trace file, ending in whole lines; empty: none
    std::string last_line = {};  // its end, past the tick; empty: not looked at
  };
  const Failure cases[] = {
      {game + script + " --trace /dev/full",
       "cannot write the trace /dev/full: No space left on device"},
      {game + script + " >/dev/full", "cannot write the trace to standard output: No space left"},
      // The GIF is written once the run has ended: the end is traced, then the GIF fails.
      {game + " --script " + Path("good.txt") + " --gif /dev/full",
       "velt: cannot write the GIF /dev/full: No space left on device"},
      {game + dumps + " --dump-dir " + Path("shots") + " --trace " + Path("trace"),
       "cannot write " + Path("shots/0001-shot.scr"), Path("trace"), " end 3 dump not written"},
      // The reader leaves: the pipe of standard output, a FIFO as the trace.
      {game + script + " | head -c 10 >/dev/null; exit $(cat " + Path("code") + ")",
       "cannot write the trace to standard output: Broken pipe"},
      {game + script + " --trace " + Path("trace.fifo") + " & head -c 10 " + Path("trace.fifo") +
           " >/dev/null; wait $!",
       "cannot write the trace " + Path("trace.fifo") + ": Broken pipe"},
      // A file-size limit (ulimit -f) is a full disk.
      {game + script + " --trace " + Path("limited.txt"),
       "cannot write the trace " + Path("limited.txt") + ": File too large", Path("limited.txt")},
      {game + script + " >" + Path("limited-output.txt"),
       "cannot write the trace to standard output: File too large", Path("limited-output.txt")},
      {game + many_dumps + " --dump-dir " + Path("limited") + " --trace /dev/null",
       "cannot write " + Path("limited/0001-a.scr") + ": File too large"},
  };
  for (const Failure& c : cases) {
    // The program's messages whatever its output, and its exit code, not that of the shell's
    // last command, for a pipe's. The size limit is 40 blocks (of 512 or 1024 bytes, as the
    // shell counts them), less than a dump's picture and a long game's trace.
    const bool piped = c.arguments.find(" | ") != std::string::npos;
    const bool limited = c.arguments.find("limited") != std::string::npos;
    std::string command = c.arguments + "; }";
    if (piped) command.insert(command.find(" | "), "; echo $? >" + Path("code") + ")");
    const Result run = RunVelt(
        command, std::string("{ ") + (limited ? "ulimit -f 40; " : "") + (piped ? "(" : ""));
    EXPECT_EQ(run.code, 3) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
    if (c.trace.empty()) continue;
    const std::string trace = ReadFile(c.trace);
    ASSERT_FALSE(trace.empty()) << c.arguments;
    EXPECT_EQ(trace.back(), '\n') << c.arguments;
    if (!c.last_line.empty()) {
      EXPECT_EQ(trace.substr(trace.rfind('\n', trace.size() - 2) + 7), c.last_line + "\n");
    }
  }
}

// One game writes a file at a time: a second, whatever it writes there (a recording, a trace in
// the window or headless), is refused before its window would open, and takes nothing from the
// first, its file nor another it names. A device holds nothing two games could mix up: it takes
// no lock (/dev/zero here, which no other test on the machine writes to).
TEST_F(CommandLine, AFileAnotherGameWritesIsRefused) {
  const std::string held = Write("held.txt", "# velt recording of the first game\nkey h\n");
  const std::string headless =
      "--headless --script " + Path("good.txt") + " --data " + VELT_SOURCE_DIR + "/assets";
  const int first = open(held.c_str(), O_WRONLY);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_EX), 0);
  fs::remove(Path("trace.txt"));
  ExpectRefused({
      {"--record " + held + " --trace " + Path("trace.txt"),
       "velt: the recording " + held + " is locked: another game is writing to it"},
      {headless + " --trace " + held,
       "velt: the trace " + held + " is locked: another game is writing to it"},
      {"--trace " + held, "velt: the trace " + held + " is locked"},
  });
  close(first);
  EXPECT_FALSE(fs::exists(Path("trace.txt")));

  const int device = open("/dev/zero", O_WRONLY);
  ASSERT_GE(device, 0);
  ASSERT_EQ(flock(device, LOCK_EX), 0);
  const Result traced = RunVelt(headless + " --trace /dev/zero");
  // In the window, the recording's head is written before the window would open.
  const Result recorded =
      RunVelt("--record /dev/zero", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ");
  close(device);
  EXPECT_EQ(traced.code, 0) << traced.output;
  EXPECT_EQ(recorded.code, 1) << recorded.output;
  EXPECT_NE(recorded.output.find("no display"), std::string::npos) << recorded.output;
}

// A FIFO as the trace is written once a program reads it; until then the game says on standard
// error what it waits for, and waits.
TEST_F(CommandLine, AFifoIsWaitedForUntilAProgramReadsIt) {
  const std::string fifo = Path("trace.fifo");
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FILE* pipe = popen(VeltCommand("--headless --script " + Path("good.txt") + " --data " +
                                 VELT_SOURCE_DIR + "/assets --trace " + fifo)
                         .c_str(),
                     "r");
  ASSERT_NE(pipe, nullptr);
  // Not a measure of speed: only a guard against a test that would wait for ever.
  pollfd said{fileno(pipe), POLLIN, 0};
  const bool spoke = poll(&said, 1, 60'000) == 1;
  std::array<char, 512> line{};
  if (!spoke || std::fgets(line.data(), line.size(), pipe) == nullptr) {
    // Lets the game go on, so that it ends.
    close(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    FAIL() << "the game said nothing of the FIFO: " << Finish(pipe).output;
  }
  EXPECT_EQ(std::string(line.data()), "velt: waiting for a program to read the FIFO " + fifo +
                                          ", where the trace goes (Ctrl+C gives up)\n");
  const std::string trace = ReadFile(fifo);
  const Result run = Finish(pipe);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(trace.rfind("000000 mode graphics\n", 0), 0u) << trace;
  EXPECT_NE(trace.find(" end 0 script finished\n"), std::string::npos) << trace;
}

// A FIFO as the script is read once a program writes to it, and the game says so until then.
TEST_F(CommandLine, AFifoIsWaitedForUntilAProgramWritesIt) {
  const std::string fifo = Path("script.fifo");
  fs::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FILE* pipe = popen(
      VeltCommand("--headless --script " + fifo + " --data " + VELT_SOURCE_DIR + "/assets").c_str(),
      "r");
  ASSERT_NE(pipe, nullptr);
  // Not a measure of speed: only a guard against a test that would wait for ever.
  pollfd said{fileno(pipe), POLLIN, 0};
  const bool spoke = poll(&said, 1, 60'000) == 1;
  std::array<char, 512> line{};
  const bool got = spoke && std::fgets(line.data(), line.size(), pipe) != nullptr;
  // Lets the game go on, so that it ends.
  std::ofstream(fifo) << "key h\n";
  const Result run = Finish(pipe);
  ASSERT_TRUE(got) << "the game said nothing of the FIFO: " << run.output;
  EXPECT_EQ(std::string(line.data()), "velt: waiting for a program to write to the FIFO " + fifo +
                                          ", the script to play (Ctrl+C gives up)\n");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("key h 104 35"), std::string::npos) << run.output;
}

}  // namespace

namespace {

// The built program, started from a folder without data files, finds the checkout's assets;
// --data is then the one place it looks, and $VELT_DATA comes before the build tree's.
TEST_F(CommandLine, DataFilesAreSearchedForInOrder) {
  fs::create_directories(dir_ / "empty");
  fs::create_directories(dir_ / "half");
  fs::copy_file(fs::path(VELT_SOURCE_DIR) / "assets" / "VELT.COL", dir_ / "half" / "VELT.COL",
                fs::copy_options::overwrite_existing);
  const std::string headless = "--headless --script " + Path("good.txt");
  const std::string from_empty = "cd " + Path("empty") + " && ";

  const Result found = RunVelt(headless, from_empty + "env -u VELT_DATA ");
  EXPECT_EQ(found.code, 0) << found.output;

  const Result only = RunVelt(headless + " --data " + Path("half"), from_empty);
  EXPECT_EQ(only.code, 1) << only.output;
  EXPECT_NE(only.output.find(Path("half") + "/VELT.SCR: not found"), std::string::npos)
      << only.output;
  EXPECT_EQ(only.output.find("./VELT.SCR"), std::string::npos) << only.output;

  const Result variable = RunVelt(headless, from_empty + "VELT_DATA=" + Path("half") + " ");
  EXPECT_EQ(variable.code, 0) << variable.output;
  EXPECT_NE(variable.output.find("000000 mode graphics"), std::string::npos) << variable.output;

  // A folder's name in the messages is quoted as other names are, its control bytes escaped.
  const fs::path odd = dir_ / "esc\x1b[31mred";
  fs::remove_all(odd);
  fs::create_directories(odd);
  const std::string odd_folder = " --data \"$(printf 'esc\\033[31mred')\"";
  const std::string shown = "\"esc\\x1b[31mred/VELT.";
  const std::string from_here = "cd " + dir_.string() + " && ";
  const Result missing = RunVelt(headless + odd_folder, from_here);
  fs::copy_file(dir_ / "half" / "VELT.COL", odd / "VELT.COL");
  std::ofstream(odd / "VELT.SCR") << "short";
  const Result damaged = RunVelt(headless + odd_folder, from_here);
  EXPECT_EQ(missing.code, 1) << missing.output;
  EXPECT_NE(missing.output.find(shown + "COL\": not found"), std::string::npos) << missing.output;
  EXPECT_EQ(damaged.code, 1) << damaged.output;
  EXPECT_NE(damaged.output.find("damaged data file: " + shown + "SCR\" is 5 bytes long"),
            std::string::npos)
      << damaged.output;
  for (const Result* run : {&missing, &damaged}) {
    EXPECT_EQ(run->output.find('\x1b'), std::string::npos) << run->output;
  }
}

// The head of a recording of a keyboard game: heads, the toss, the quit and its answer.
constexpr const char* kRecording =
    "# velt recording\n"
    "time 10:00:00.123456789\n"
    "mouse off\n"
    "wait 120.5\n"
    "key h\n"
    "wait 300.000000125\n"
    "key q\n"
    "wait 10\n"
    "key y\n";

TEST_F(CommandLine, RecordingReplaysWithoutFurtherOptions) {
  const std::string data = std::string(" --data ") + VELT_SOURCE_DIR + "/assets";
  const Result whole = RunVelt("--headless --script " + Write("whole.txt", kRecording) + data);
  EXPECT_EQ(whole.code, 0) << whole.output;
  EXPECT_NE(whole.output.find("key y 121 21"), std::string::npos) << whole.output;
  EXPECT_NE(whole.output.find("end 0 script finished"), std::string::npos) << whole.output;

  // Cut off in the middle of a line: the part it holds plays, then the run ends as usual.
  const std::string cut = std::string(kRecording) + "wait 3\nkey spa";
  const Result truncated = RunVelt("--headless --script " + Write("cut.txt", cut) + data);
  EXPECT_EQ(truncated.code, 0) << truncated.output;
  EXPECT_EQ(truncated.output.rfind("000000 note script line 11 was cut off half-written", 0), 0u)
      << truncated.output;
  EXPECT_NE(truncated.output.find("key y 121 21"), std::string::npos);
  EXPECT_NE(truncated.output.find("end 0 script finished"), std::string::npos);

  // Damaged inside: nothing plays, and the message names the line.
  std::string damaged = kRecording;
  damaged.replace(damaged.find("wait 10\n"), 8, "wait 1O\n");
  const Result bad = RunVelt("--headless --script " + Write("bad.txt", damaged) + data);
  EXPECT_EQ(bad.code, 2) << bad.output;
  EXPECT_NE(bad.output.find("bad.txt: script line 8: tick count \"1O\""), std::string::npos)
      << bad.output;
  EXPECT_EQ(bad.output.find("mode graphics"), std::string::npos);
}

// Scripts and recordings as the program reads them: how each run ends, what its trace or message
// holds and lacks, and the file read as it was.
TEST_F(CommandLine, ScriptsAndRecordingsAreReadAsTheyWereWritten) {
  struct Script {
    std::string name;
    std::string text;
    int code;
    std::string holds;
    std::string lacks;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const std::string note = "000000 note script line 11 was cut off half-written and is left out";
  const Script scripts[] = {
      {"bom.txt", bom + "key h\n", 0, "000112 key h 104 35", "unknown command"},
      {"bom-recording.txt", bom + kRecording + "wait 3\nkey s", 0, note, "key s 115 31"},
      // A recording's last line without its newline is left out whatever it reads as.
      {"cut-key.txt", std::string(kRecording) + "wait 3\nkey s", 0, note, "key s 115 31"},
      {"cut-click.txt", std::string(kRecording) + "wait 3\nclick 100 5", 0, note, "click 100 5"},
      {"cut-comment.txt", std::string(kRecording) + "wait 3\n# the game ended", 0, note, "end 2"},
      {"whole.txt", std::string(kRecording) + "wait 3\nkey s\n", 0, "key s 115 31", "note"},
      // A plain script's last line counts, newline or not.
      {"plain.txt", "key h\nkey s", 0, "key s 115 31", "note"},
      {"two-times.txt", "time 09:00:00\nmouse on\ntime 10:00:00\nkey h\n", 2,
       "two-times.txt: script line 3: a second 'time' line (the first is line 1)", "mode"},
      {"two-mice.txt", std::string(kRecording) + "mouse on\n", 2, "script line 10:", "mode"},
      {"two-mice-on-top.txt", "mouse off\nMOUSE OFF\n", 2,
       "script line 2: a second 'mouse' line (the first is line 1)", "mode"},
  };
  const std::string data = std::string(" --data ") + VELT_SOURCE_DIR + "/assets";
  for (const Script& c : scripts) {
    const std::string path = Write(c.name, c.text);
    const Result run = RunVelt("--headless --script " + path + data);
    EXPECT_EQ(run.code, c.code) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find(c.holds), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_EQ(run.output.find(c.lacks), std::string::npos) << c.name << "\n" << run.output;
    EXPECT_EQ(ReadFile(path), c.text) << c.name;
  }
}

TEST_F(CommandLine, OptionsWinOverTheRecordingAndTheTraceSaysSo) {
  const Result run = RunVelt("--headless --script " + Write("rec.txt", kRecording) +
                             " --time 08:00:00 --no-mouse --data " + VELT_SOURCE_DIR + "/assets");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(run.output.rfind("000000 option time 08:00:00 over the script's 10:00:00.123456789\n"
                             "000000 option mouse off over the script's off\n",
                             0),
            0u)
      << run.output;
}

}  // namespace
