// SPDX-License-Identifier: MIT
// A whole game in the process, from start-up to the closing screen, on the headless host: what
// the rules, the computer's search and the drawing cost together.
//
// The player's moves are found once, by a player that reads the board at every input wait and
// clicks the first square that turns a disc; the benchmark then replays that script, so that
// only the game itself is timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/flips.h"
#include "board/geometry.h"
#include "game/run.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "support/headless_trace.h"
#include "support/table.h"

namespace velt {
namespace {

constexpr std::int64_t kStartTime = 10 * 3600 + 17;

// The first square, row by row, where a disc of the player's would turn one of the computer's.
std::string FirstMove(const Game& game) {
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (ReadSquare(game, c, r) > 90 && FlipCount(game, c, r, kPlayerCode, kComputerCode) > 0) {
        return "click " + std::to_string(SquareX(game, c) + 10) + " " +
               std::to_string(SquareY(game, r) + 9);
      }
    }
  }
  return "close";  // the game asks a player who cannot move: no game to time
}

// One game played by reading the screen: heads, moves until the new-game question, no, and the
// key that closes the program.
std::string RecordGame() {
  play::Table table("", true, kStartTime);
  std::string script;
  table.watcher.on_input = [&] {
    std::string line;
    const std::string screen = ScreenText(table.pc.screen);
    if (table.pc.screen.mode() == ScreenMode::Text) {
      line = "key x";
    } else if (screen.find("<H>EADS OR <T>AILS?") != std::string::npos) {
      line = "key h";
    } else if (screen.find("NEW GAME(Y/N)?") != std::string::npos) {
      line = "key n";
    } else {
      line = FirstMove(table.game);
    }
    script += line + "\n";
    table.host.add_script(line + "\n");
  };
  table.Play();
  return script;
}

void BM_WholeGame(benchmark::State& state) {
  static const std::string script = RecordGame();
  const std::string data = play::AssetDir();
  std::size_t trace_lines = 0;
  for (auto _ : state) {
    HeadlessHost host({.script = script, .start_time_of_day_s = kStartTime, .mouse = true});
    Pc pc(host);
    testing_support::HeadlessTrace trace(pc, host);
    const int code = RunToEnd(pc, [&] { return RunGame(pc, {.data_dirs = {data}}); });
    const std::string& last = trace.lines().back();
    if (code != 0 || !last.ends_with(" end 0")) {
      state.SkipWithError(("the game did not end at its closing screen: " + last).c_str());
      break;
    }
    trace_lines = trace.lines().size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["trace_lines"] = static_cast<double>(trace_lines);
  std::size_t clicks = 0;
  for (std::size_t at = script.find("click"); at != std::string::npos;
       at = script.find("click", at + 1)) {
    ++clicks;
  }
  state.counters["player_moves"] = static_cast<double>(clicks);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velt
