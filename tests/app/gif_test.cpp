// SPDX-License-Identifier: MIT
// velt --gif: a short game written as a GIF and read back with giflib, held to the trace's ticks
// and to the headless dumps' pictures at the same moments.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/gif_reader.h"

namespace {

namespace fs = std::filesystem;
using velt::testing_support::ReadGif;
using velt::testing_support::ReadGifFile;

// The PIT's 1,193,182 Hz over 65,536: a tick's length.
constexpr double kNsPerTick = 65536.0 * 1e9 / 1193182.0;

// Heads, a disc placed with the mouse, the quit question, and the closing screen: waits between
// them so that each screen the game waits on stays a while.
constexpr const char* kGame =
    "time 09:30:00\nkey h\nwait 200\nclick 146 85\nwait 200\nkey q\nwait 20\nkey y\n"
    "wait 20\nkey space\n";

int Velt(const std::string& arguments) {
  const std::string command = std::string(VELT_BINARY_DIR) + "/velt " + arguments;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint32_t> ReadPng(const fs::path& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
  png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

std::vector<std::uint32_t> Doubled(const std::vector<std::uint32_t>& pixels, int width,
                                   int height) {
  std::vector<std::uint32_t> out(pixels.size() * 4);
  for (int y = 0; y < 2 * height; ++y) {
    for (int x = 0; x < 2 * width; ++x) {
      out[static_cast<std::size_t>(y * 2 * width + x)] =
          pixels[static_cast<std::size_t>(y / 2 * width + x / 2)];
    }
  }
  return out;
}

// A trace line's tick and word.
struct Line {
  long tick = 0;
  std::string word;
};

std::vector<Line> ReadTrace(const fs::path& path) {
  std::vector<Line> lines;
  std::ifstream in(path);
  for (std::string text; std::getline(in, text);) {
    std::istringstream words(text);
    Line line;
    words >> line.tick >> line.word;
    lines.push_back(line);
  }
  return lines;
}

long Hundredths(double ns) {
  return std::lround(ns / 1e7);
}

class GifOfAGame : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VELT_BINARY_DIR) / "velt")) GTEST_SKIP() << "velt is not built";
    dir_ = fs::path(VELT_BINARY_DIR) / "gif_of_a_game" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "game.txt") << kGame;
  }

  // The game played with `options`, its trace, its dumps at every wait and its GIF.
  ReadGif Play(const std::string& options) {
    const fs::path dumps = dir_ / "dumps";
    fs::remove_all(dumps);
    const std::string arguments =
        "--headless --script " + (dir_ / "game.txt").string() + " --data " + VELT_SOURCE_DIR +
        "/assets --trace " + (dir_ / "trace.txt").string() + " --dump-dir " + dumps.string() +
        " --dump-every-wait --png --gif " + (dir_ / "game.gif").string() + " " + options;
    EXPECT_EQ(Velt(arguments), 0) << arguments;
    trace_ = ReadTrace(dir_ / "trace.txt");
    return ReadGifFile((dir_ / "game.gif").string());
  }

  // The frame a viewer sees at `cs` hundredths into the GIF.
  static const velt::testing_support::ReadFrame& FrameAt(const ReadGif& gif, long cs) {
    long start = 0;
    for (const auto& frame : gif.frames) {
      if (cs < start + frame.delay_cs) return frame;
      start += frame.delay_cs;
    }
    return gif.frames.back();
  }

  // Each dump of a wait for input that the game then stayed on for a tick or more is the GIF's
  // picture a tick later, at scale 1 (but the text screen, which is at half size there) and 2;
  // the count of those compared.
  int CompareWithDumps(const ReadGif& gif, int scale) {
    int compared = 0, dump = 0;
    for (std::size_t i = 0; i < trace_.size(); ++i) {
      if (trace_[i].word != "input") continue;
      ++dump;
      // The next input, or the end: the screen stays until then.
      std::size_t next = i + 1;
      while (next < trace_.size() && trace_[next].word != "key" && trace_[next].word != "click" &&
             trace_[next].word != "end") {
        ++next;
      }
      if (next == trace_.size() || trace_[next].tick < trace_[i].tick + 2) continue;
      char name[32];
      std::snprintf(name, sizeof name, "%04d-input.png", dump);
      int width = 0, height = 0;
      std::vector<std::uint32_t> png = ReadPng(dir_ / "dumps" / name, width, height);
      // The text mode's 640 x 400 is the canvas of scale 2; the graphics mode's 320 x 200 is
      // the canvas of scale 1, and of scale 2 doubled.
      if (scale == 2 && width == 320) {
        png = Doubled(png, width, height);
      } else if (width != 320 * scale) {
        continue;  // the text screen at half size is no dump's picture
      }
      const long at = Hundredths(static_cast<double>(trace_[i].tick + 1) * kNsPerTick);
      EXPECT_TRUE(FrameAt(gif, at).picture == png) << name << " at scale " << scale;
      ++compared;
    }
    return compared;
  }

  fs::path dir_;
  std::vector<Line> trace_;
};

// Every frame starts at a tick's start or in a tick the trace shows something happen in; the
// whole lasts until the run's end, the last picture held at least two seconds; and each frame
// draws only the rectangle around what it changed.
TEST_F(GifOfAGame, FramesStartOnTheGamesTicksAndAreCroppedToWhatChanged) {
  const ReadGif gif = Play("");
  ASSERT_EQ(gif.error, "");
  ASSERT_GE(gif.frames.size(), 20u);
  EXPECT_EQ(gif.width, 320);
  EXPECT_TRUE(gif.loops);
  // Where in the GIF each tick starts (the game's timed waits end there), and where each tick
  // lies that the trace has a line in (an input came in it), in whole hundredths.
  std::set<long> traced;
  for (long tick = 0; tick <= trace_.back().tick + 1; ++tick) {
    traced.insert(Hundredths(static_cast<double>(tick) * kNsPerTick));
  }
  for (const Line& line : trace_) {
    const long from = Hundredths(static_cast<double>(line.tick) * kNsPerTick);
    const long to = Hundredths(static_cast<double>(line.tick + 1) * kNsPerTick);
    for (long cs = from; cs <= to; ++cs) traced.insert(cs);
  }
  long start = 0;
  std::vector<std::uint32_t> before(gif.frames[0].picture.size(), 0);
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    const auto& frame = gif.frames[i];
    EXPECT_TRUE(traced.count(start)) << "frame " << i << " starts at " << start;
    // The rectangle is tight: its first and last rows and columns each hold a change.
    std::array<bool, 4> edges{};
    for (int y = frame.top; y < frame.top + frame.height; ++y) {
      for (int x = frame.left; x < frame.left + frame.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y * gif.width + x);
        if (before[at] == frame.picture[at]) continue;
        edges[0] = edges[0] || y == frame.top;
        edges[1] = edges[1] || y == frame.top + frame.height - 1;
        edges[2] = edges[2] || x == frame.left;
        edges[3] = edges[3] || x == frame.left + frame.width - 1;
      }
    }
    EXPECT_EQ(edges, (std::array<bool, 4>{true, true, true, true})) << "frame " << i;
    before = frame.picture;
    if (i + 1 < gif.frames.size()) start += frame.delay_cs;
  }
  const long end = Hundredths(static_cast<double>(trace_.back().tick) * kNsPerTick);
  EXPECT_NEAR(static_cast<double>(start + gif.frames.back().delay_cs),
              static_cast<double>(std::max(end, start + 200)), 6.0);
}

// The GIF shows what the dumps show at the same moment, the pointer and the closing text screen
// too, at scale 1 and 2.
TEST_F(GifOfAGame, EveryPictureIsTheDumpsAtTheSameMoment) {
  const ReadGif one = Play("--gif-once");
  ASSERT_EQ(one.error, "");
  EXPECT_FALSE(one.loops);
  EXPECT_GE(CompareWithDumps(one, 1),
            3);  // all but the first wait (h at once), and the text screen
  const ReadGif two = Play("--gif-scale 2");
  ASSERT_EQ(two.error, "");
  EXPECT_EQ(two.width, 640);
  EXPECT_GE(CompareWithDumps(two, 2), 4);
}

// Twice the speed, half the time; only the moves asked for, from the board with its first move.
TEST_F(GifOfAGame, SpeedAndMovesShortenIt) {
  const ReadGif whole = Play("");
  const ReadGif fast = Play("--gif-speed 2");
  const ReadGif first = Play("--gif-moves 1-1");
  ASSERT_EQ(fast.error, "");
  const long last = 200;  // the last picture's hold
  EXPECT_NEAR(static_cast<double>(fast.total_cs() - fast.frames.back().delay_cs),
              static_cast<double>(whole.total_cs() - whole.frames.back().delay_cs) / 2, 3.0);
  EXPECT_GE(fast.frames.back().delay_cs, last);
  ASSERT_EQ(first.error, "");
  EXPECT_LT(first.frames.size(), whole.frames.size());
  EXPECT_LT(first.total_cs(), whole.total_cs());
}

}  // namespace
