// SPDX-License-Identifier: MIT
// A whole game written as a GIF (velt --gif): the game played headless with the GIF's capture
// watching, and the file written, against the same game without it; the frames and bytes it
// takes, for a game played with the mouse and one with the keys.
//
// The player's moves are found once, by a player that reads the board at every input wait and
// plays the first square that turns a disc, two seconds after the board was ready. The scripts
// are left in build/<preset>/gif_bench/ for `velt --headless --script FILE --gif OUT.gif`.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "board/flips.h"
#include "board/geometry.h"
#include "game/run.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/gif_capture.h"
#include "platform/trace/gif_file.h"
#include "platform/trace/output_file.h"
#include "support/table.h"

namespace velt {
namespace {

constexpr std::int64_t kStartTime = 10 * 3600 + 17;
constexpr std::int64_t kThinking = 36;  // ticks, two seconds, before each move

struct Square {
  int c = 0, r = 0;
};

std::optional<Square> FirstMove(const Game& game) {
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (ReadSquare(game, c, r) > 90 && FlipCount(game, c, r, kPlayerCode, kComputerCode) > 0) {
        return Square{c, r};
      }
    }
  }
  return std::nullopt;
}

// The next line of a player who goes to the square with the arrows and places a disc with space.
std::string KeyTowards(const Game& game, Square target) {
  if (game.CursorColumn < target.c) return "key right";
  if (game.CursorColumn > target.c) return "key left";
  if (game.CursorRow < target.r) return "key down";
  if (game.CursorRow > target.r) return "key up";
  return "key space";
}

// One game played by reading the screen: heads, moves until the new-game question, no, and the
// key that closes the program.
std::string RecordGame(bool mouse) {
  play::Table table("", mouse, kStartTime);
  std::string script = mouse ? "mouse on\n" : "mouse off\n";
  std::optional<Square> target;
  std::int64_t last_input = 0;  // the tick the last input reached the game in
  // A wait counts from the last input: this one brings the move two seconds after the board
  // was ready, in the replay as here.
  const auto thinking = [&] {
    const std::int64_t now = table.host.tick();
    const std::string wait = "wait " + std::to_string(now + kThinking - last_input) + "\n";
    last_input = now + kThinking;
    return wait;
  };
  table.watcher.on_input = [&] {
    std::string lines;
    const std::string screen = ScreenText(table.pc.screen);
    if (table.pc.screen.mode() == ScreenMode::Text) {
      lines = "key x\n";
    } else if (screen.find("<H>EADS OR <T>AILS?") != std::string::npos) {
      lines = "key h\n";
    } else if (screen.find("NEW GAME(Y/N)?") != std::string::npos) {
      lines = "key n\n";
    } else {
      const bool starting = !target;
      if (starting) target = FirstMove(table.game);
      if (!target) {
        lines = "close\n";  // the game asks a player who cannot move: no game to time
      } else if (mouse) {
        lines = thinking() + "click " + std::to_string(SquareX(table.game, target->c) + 10) + " " +
                std::to_string(SquareY(table.game, target->r) + 9) + "\n";
        target.reset();
      } else {
        lines = (starting ? thinking() : "") + KeyTowards(table.game, *target) + "\n";
        if (lines.ends_with("space\n")) target.reset();
      }
    }
    if (!lines.starts_with("wait")) last_input = table.host.tick();  // it comes in at once
    script += lines;
    table.host.add_script(lines);
  };
  table.Play();
  return script;
}

const std::string& Script(bool mouse) {
  static const std::string scripts[2] = {RecordGame(false), RecordGame(true)};
  const std::string& script = scripts[mouse ? 1 : 0];
  const std::filesystem::path dir = std::filesystem::path(VELT_BINARY_DIR) / "gif_bench";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / (mouse ? "mouse.txt" : "keyboard.txt")) << script;
  return script;
}

// range(0): 1 with the mouse, 0 with the keys; range(1): 1 with the GIF, 0 without.
void BM_WholeGameGif(benchmark::State& state) {
  const bool mouse = state.range(0) != 0, gif = state.range(1) != 0;
  const std::string& script = Script(mouse);
  const std::string data = play::AssetDir();
  const std::string out = (std::filesystem::path(VELT_BINARY_DIR) / "gif_bench" /
                           (mouse ? "mouse.gif" : "keyboard.gif"))
                              .string();
  std::size_t frames = 0, bytes = 0;
  for (auto _ : state) {
    HeadlessHost host({.script = script, .start_time_of_day_s = kStartTime, .mouse = mouse});
    Pc pc(host);
    std::optional<trace::GifCapture> capture;
    if (gif) {
      capture.emplace(trace::GifTiming{}, [&host] { return host.now_ns(); });
      capture->attach(pc.screen, pc.mouse);
      pc.watch(*capture);
    }
    const int code = RunToEnd(pc, [&] { return RunGame(pc, {.data_dirs = {data}}); });
    if (code != 0) {
      state.SkipWithError("the game did not end well");
      break;
    }
    if (capture) {
      trace::OutputFile file(out, "GIF", nullptr);
      file.empty();
      bytes = trace::WriteGif(capture->image(), true, file);
      frames = capture->image().frames.size();
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeGameGif)
    ->ArgNames({"mouse", "gif"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velt
