// SPDX-License-Identifier: MIT
// The run as an animated GIF: its frames, their delays, and the file giflib reads back.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "headless/run_helpers.h"
#include "platform/devices/clock.h"
#include "platform/trace/gif_capture.h"
#include "platform/trace/gif_file.h"
#include "platform/trace/gif_frames.h"
#include "platform/trace/output_file.h"
#include "support/gif_reader.h"

namespace velt::trace {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadGif;
using testing_support::ReadGifFile;

constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kRed = 0xFF0000FFu,
                        kBlue = 0xFFFF0000u;

RgbaImage Filled(std::uint32_t colour, int width = kScreenWidth, int height = kScreenHeight) {
  return {width, height,
          std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

RgbaImage WithBox(RgbaImage image, Rect box, std::uint32_t colour) {
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = colour;
    }
  }
  return image;
}

constexpr std::int64_t Ms(std::int64_t ms) {
  return ms * kNsPerMs;
}

fs::path TempDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = fs::path(VELT_BINARY_DIR) / "gif_tests" / info->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

ReadGif WrittenAndRead(const GifImage& image, bool loop = true) {
  const fs::path path = TempDir() / "run.gif";
  OutputFile file(path.string(), "GIF", nullptr);
  WriteGif(image, loop, file);
  return ReadGifFile(path.string());
}

std::vector<int> Delays(const GifImage& image) {
  std::vector<int> delays;
  for (const GifFrame& frame : image.frames) delays.push_back(frame.delay_cs);
  return delays;
}

// A picture every tick for three seconds: each frame lasts the game's time to the next change
// in whole hundredths, the rounding carried, so that every frame starts when its picture came
// to the hundredth, at any speed; a speed that makes ticks shorter than can be shown keeps the
// pictures that can.
TEST(GifFrames, DelaysCarryTheRoundingSoTheWholeKeepsTheGamesTime) {
  constexpr int kTicks = 55;
  for (const int speed : {1, 2, 3, 16}) {
    GifFrames frames({.speed = speed});
    std::vector<std::int64_t> starts;  // in hundredths of the GIF's time
    for (int tick = 0; tick < kTicks; ++tick) {
      frames.show(WithBox(Filled(kBlack), {tick, 0, 1, 1}, kWhite), TickStartNs(tick));
      starts.push_back((TickStartNs(tick) * 100 / speed + kNsPerSecond / 2) / kNsPerSecond);
    }
    const std::int64_t end = (TickStartNs(kTicks) * 100 / speed + kNsPerSecond / 2) / kNsPerSecond;
    const GifImage image = frames.finish(TickStartNs(kTicks));
    ASSERT_FALSE(image.frames.empty()) << speed;
    std::int64_t at = 0;
    for (std::size_t i = 0; i + 1 < image.frames.size(); ++i) {
      EXPECT_GE(image.frames[i].delay_cs, kGifShortestDelay) << speed << " frame " << i;
      at += image.frames[i].delay_cs;
      EXPECT_NE(std::find(starts.begin(), starts.end(), at), starts.end()) << speed << " " << at;
    }
    EXPECT_EQ(at + image.frames.back().delay_cs, std::max(end, at + kGifLastHold)) << speed;
    if (speed == 1) {
      EXPECT_EQ(image.frames.size(), static_cast<std::size_t>(kTicks));
      const std::vector<int> delays = Delays(image);
      EXPECT_EQ(std::count(delays.begin(), delays.end() - 1, 5) +
                    std::count(delays.begin(), delays.end() - 1, 6),
                kTicks - 1);
    }
  }
}

// Each frame draws only the rectangle that changed since the one before, over what that one
// left; the first draws the whole canvas.
TEST(GifFrames, FramesAreCroppedToWhatChanged) {
  GifFrames frames({});
  const RgbaImage plain = Filled(kBlue);
  frames.show(plain, 0);
  frames.show(WithBox(WithBox(plain, {10, 20, 5, 5}, kRed), {40, 22, 1, 8}, kWhite), Ms(500));
  frames.show(WithBox(plain, {10, 20, 5, 5}, kRed), Ms(900));
  const GifImage image = frames.finish(Ms(5000));
  ASSERT_EQ(image.frames.size(), 3u);
  EXPECT_EQ(image.frames[0].rect, (Rect{0, 0, 320, 200}));
  EXPECT_EQ(image.frames[1].rect, (Rect{10, 20, 31, 10}));
  EXPECT_EQ(image.frames[2].rect, (Rect{40, 22, 1, 8}));
  EXPECT_EQ(Delays(image), (std::vector<int>{50, 40, 410}));

  const ReadGif read = WrittenAndRead(image);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.frames.size(), 3u);
  EXPECT_EQ(read.frames[1].picture,
            WithBox(WithBox(plain, {10, 20, 5, 5}, kRed), {40, 22, 1, 8}, kWhite).pixels);
  EXPECT_EQ(read.frames[2].picture, WithBox(plain, {10, 20, 5, 5}, kRed).pixels);
}

// A picture that lasts less than a browser shows (it makes a frame of 0 or 1 hundredths a tenth
// of a second) gives its place to the next; one that goes back to the picture before is no
// frame at all; and the same picture again changes nothing.
TEST(GifFrames, APictureTooShortToBeSeenGivesWayToTheNext) {
  const RgbaImage a = Filled(kBlue), b = WithBox(a, {0, 0, 2, 2}, kRed),
                  d = WithBox(a, {5, 5, 2, 2}, kWhite);
  struct Case {
    std::vector<std::pair<const RgbaImage*, std::int64_t>> shown;
    std::vector<int> delays;
  };
  const std::vector<Case> cases = {
      {{{&a, 0}, {&b, Ms(100)}, {&d, Ms(105)}}, {10, 390}},
      {{{&a, 0}, {&b, Ms(100)}, {&d, Ms(114)}}, {10, 390}},
      {{{&a, 0}, {&b, Ms(100)}, {&d, Ms(115)}}, {10, 2, 388}},
      {{{&a, 0}, {&b, Ms(100)}, {&a, Ms(105)}}, {400}},
      {{{&a, 0}, {&a, Ms(100)}, {&b, Ms(300)}}, {30, 370}},
  };
  for (const Case& c : cases) {
    GifFrames frames({});
    for (const auto& [picture, at] : c.shown) frames.show(*picture, at);
    EXPECT_EQ(Delays(frames.finish(Ms(4000))), c.delays) << c.delays.size();
  }
}

// What --gif-moves leaves out of a run takes no time in the GIF, and the last picture is held a
// while, so that a GIF that loops shows how the run ended.
TEST(GifFrames, APauseLeavesItsTimeOutAndTheLastPictureIsHeld) {
  GifFrames frames({});
  frames.show(Filled(kBlue), 0);
  frames.pause(Ms(1000));
  frames.show(Filled(kRed), Ms(5000));
  frames.show(Filled(kWhite), Ms(6000));
  EXPECT_EQ(Delays(frames.finish(Ms(6100))), (std::vector<int>{100, 100, kGifLastHold}));

  GifFrames paused_at_end({});
  paused_at_end.show(Filled(kBlue), 0);
  paused_at_end.show(Filled(kRed), Ms(3000));
  paused_at_end.pause(Ms(6000));
  EXPECT_EQ(Delays(paused_at_end.finish(Ms(60000))), (std::vector<int>{300, 300}));
  EXPECT_TRUE(GifFrames({}).finish(Ms(1000)).frames.empty());
}

// A wait longer than a frame's 16-bit delay goes on in frames of one pixel that change nothing.
TEST(GifFrames, ALongWaitGoesOnInFramesThatChangeNothing) {
  GifFrames frames({});
  frames.show(WithBox(Filled(kBlue), {0, 0, 1, 1}, kRed), 0);
  frames.show(Filled(kWhite), 1400 * kNsPerSecond);
  const GifImage image = frames.finish(1401 * kNsPerSecond);
  EXPECT_EQ(Delays(image), (std::vector<int>{65535, 65535, 8930, kGifLastHold}));
  const ReadGif read = WrittenAndRead(image);
  ASSERT_EQ(read.frames.size(), 4u);
  EXPECT_EQ(read.frames[1].width * read.frames[1].height, 1);
  EXPECT_EQ(read.frames[2].picture, read.frames[0].picture);
}

// --gif-scale: every pixel as a square of the scale. The text mode's 640 x 400 fits a canvas of
// scale 2 as it is, scale 3 by nearest neighbour, and scale 1 at half size by the rarer of each
// two pixels across in its cell's row, so that a letter's stroke one pixel wide is still there,
// light on dark or dark on light.
TEST(GifFrames, ThePictureFitsTheCanvasOfItsScale) {
  const RgbaImage graphics = WithBox(Filled(kBlue), {3, 4, 1, 1}, kRed);
  const RgbaImage text = WithBox(Filled(kBlack, 640, 400), {7, 10, 1, 2}, kWhite);
  const RgbaImage dark_on_light = WithBox(Filled(kWhite, 640, 400), {8, 10, 1, 2}, kBlack);
  struct Case {
    int scale;
    const RgbaImage* picture;
    Rect box;  // where its one odd pixel lands
    std::uint32_t colour;
  };
  for (const Case& c : std::vector<Case>{{1, &graphics, {3, 4, 1, 1}, kRed},
                                         {2, &graphics, {6, 8, 2, 2}, kRed},
                                         {3, &graphics, {9, 12, 3, 3}, kRed},
                                         {1, &text, {3, 5, 1, 1}, kWhite},
                                         {2, &text, {7, 10, 1, 2}, kWhite},
                                         {3, &text, {11, 15, 1, 3}, kWhite},
                                         {1, &dark_on_light, {4, 5, 1, 1}, kBlack}}) {
    GifFrames frames({.scale = c.scale});
    frames.show(*c.picture, 0);
    const GifImage image = frames.finish(Ms(100));
    const ReadGif read = WrittenAndRead(image);
    ASSERT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.width, 320 * c.scale);
    EXPECT_EQ(read.height, 200 * c.scale);
    const std::uint32_t ground = c.picture == &graphics ? kBlue
                                 : c.colour == kWhite   ? kBlack
                                                        : kWhite;
    EXPECT_EQ(read.frames[0].picture,
              WithBox(Filled(ground, read.width, read.height), c.box, c.colour).pixels)
        << "scale " << c.scale << (c.picture == &graphics ? " graphics" : " text");
  }
}

// A run that shows more than 256 colours in all (a palette that changes) gives each frame a
// colour table of its own; each frame still shows its own colours exactly.
TEST(GifFrames, MoreColoursThanOneTableHoldsGiveFramesTablesOfTheirOwn) {
  const auto stripes = [](std::uint32_t base) {
    RgbaImage image = Filled(kBlack);
    for (int x = 0; x < 200; ++x) image = WithBox(image, {x, 0, 1, 200}, base + x);
    return image;
  };
  GifFrames frames({});
  frames.show(stripes(0xFF000000u), 0);
  frames.show(stripes(0xFF010000u), Ms(1000));
  const GifImage image = frames.finish(Ms(2000));
  EXPECT_TRUE(image.colours.empty());
  const ReadGif read = WrittenAndRead(image);
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0].picture, stripes(0xFF000000u).pixels);
  EXPECT_EQ(read.frames[1].picture, stripes(0xFF010000u).pixels);
}

// The file plays for ever unless asked to play once; one that cannot be written says why.
TEST(WriteGif, LoopsUnlessToldOnceAndSaysWhyAWriteFailed) {
  GifFrames frames({});
  frames.show(Filled(kBlue), 0);
  const GifImage image = frames.finish(Ms(100));
  EXPECT_TRUE(WrittenAndRead(image, true).loops);
  const ReadGif once = WrittenAndRead(image, false);
  EXPECT_EQ(once.error, "");
  EXPECT_FALSE(once.loops);

  OutputFile full("/dev/full", "GIF", nullptr);
  try {
    WriteGif(image, true, full);
    ADD_FAILURE() << "a full disk took the GIF";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "No space left on device");
  }
}

// The capture of a run: a frame at each wait where the picture changed, and only what the screen
// shows while it is kept (a move of three here).
TEST(GifCapture, KeepsThePicturesOfTheMovesAskedFor) {
  const fs::path dir = TempDir();
  const auto run = [&](int kept_move) {
    HeadlessHost host({});
    Pc pc(host);
    GifCapture capture({}, [&host] { return host.now_ns(); });
    capture.attach(pc.screen, pc.mouse);
    capture.keep(kept_move == 0);
    pc.watch(capture);
    RunToEnd(pc, [&] {
      pc.screen.SetGraphicsMode();
      pc.clock.WaitTicks(18);
      for (int move = 1; move <= 3; ++move) {
        if (kept_move != 0) capture.keep(move == kept_move);
        pc.screen.PrintText(8, 30, "MOVE:  " + std::to_string(move));
        pc.clock.WaitTicks(18);
        pc.screen.FillRect(10 * move, 10, 10 * move + 5, 15, static_cast<std::uint8_t>(move));
        pc.clock.WaitTicks(36);
      }
      return 0;
    });
    OutputFile file((dir / "run.gif").string(), "GIF", nullptr);
    WriteGif(capture.image(), true, file);
    return ReadGifFile((dir / "run.gif").string());
  };
  const ReadGif whole = run(0);
  ASSERT_EQ(whole.error, "");
  EXPECT_EQ(whole.frames.size(), 7u);  // the black screen, then a counter and a box a move
  EXPECT_NEAR(static_cast<double>(whole.total_cs() - whole.frames.back().delay_cs),
              static_cast<double>(TickStartNs(18 + 3 * 54 - 36)) / 1e7, 0.5);

  const ReadGif second = run(2);
  ASSERT_EQ(second.frames.size(), 2u);
  EXPECT_EQ(second.frames[0].delay_cs, 99);  // the counter for a second, the box to move 3
  EXPECT_EQ(second.frames[1].picture, whole.frames[4].picture);
}

}  // namespace
}  // namespace velt::trace
