// SPDX-License-Identifier: MIT
#pragma once
// A game table for tests: the headless PC, the game state, a data folder, and helpers that set
// up positions on the screen and read the trace.

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/geometry.h"
#include "board/state.h"
#include "game/run.h"
#include "game/steps.h"
#include "platform/devices/datafile.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "platform/trace/dump.h"
#include "support/headless_trace.h"
#include "support/watching_host.h"

namespace velt::play {

// A plain picture that keeps every rule about codes: empty squares 130, the picture's own
// outlines in colour 1, the start squares with the disc images, a panel bounded by 250.
inline std::vector<std::uint8_t> SyntheticPicture() {
  std::vector<std::uint8_t> p(320 * 200, 120);
  auto fill = [&](int x1, int y1, int x2, int y2, std::uint8_t v) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) p[static_cast<std::size_t>(y * 320 + x)] = v;
  };
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) {
      const int x = SquareLeft(c), y = SquareTop(r);
      fill(x, y, x + 20, y + 17, 1);
      std::uint8_t inside = 130;
      if (c == 5 && r == 5) inside = kPlayerCode;
      if (c == 6 && r == 5) inside = kComputerCode;
      if (c == 5 && r == 6) inside = 60;
      if (c == 6 && r == 6) inside = 86;
      if (c == 5 && r == 7) inside = 70;
      fill(x + 1, y + 1, x + 19, y + 16, inside);
    }
  }
  fill(228, 22, 312, 69, 250);
  fill(229, 23, 311, 68, 140);
  fill(39, 175, 194, 198, 200);
  return p;
}

inline std::string SyntheticAssetDir() {
  const std::filesystem::path dir = std::filesystem::path(VELT_BINARY_DIR) / "synthetic_assets";
  std::filesystem::create_directories(dir);
  std::vector<std::uint8_t> colours(768);
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = static_cast<std::uint8_t>((i / 3) % 64);
  WriteDataFile((dir / "VELT.COL").string(), 0, 0, colours);
  WriteDataFile((dir / "VELT.SCR").string(), 0xA000, 0, SyntheticPicture());
  return dir.string();
}

// Our painted assets when they are there, else the plain picture.
inline std::string AssetDir() {
  const std::filesystem::path real = std::filesystem::path(VELT_SOURCE_DIR) / "assets";
  if (std::filesystem::exists(real / "VELT.SCR") && std::filesystem::exists(real / "VELT.COL")) {
    return real.string();
  }
  return SyntheticAssetDir();
}

// The headless PC and the game on it, started up as the program starts.
struct Table {
  explicit Table(std::string script = "", bool mouse = false,
                 std::int64_t time_of_day_s = 12 * 3600)
      : host(Options(std::move(script), mouse, time_of_day_s)),
        watcher(host),
        pc(watcher),
        trace(pc, host),
        game(pc) {
    options.data_dirs = {AssetDir()};
  }

  static HeadlessOptions Options(std::string script, bool mouse, std::int64_t time_of_day_s) {
    HeadlessOptions o;
    o.script = std::move(script);
    o.mouse = mouse;
    o.start_time_of_day_s = time_of_day_s;
    return o;
  }

  // Start-up with its opening; returns false on a failure screen.
  bool StartUp() { return !velt::StartUp(game, options).has_value(); }

  // Runs the game flow from `first` until the script runs out or the program ends.
  int Run(Step first) {
    return RunToEnd(pc, [&] {
      RunSteps(game, first);
      return 0;
    });
  }

  // The whole program as RunGame plays it, but on this table's game so a test can look at it.
  int Play() {
    return RunToEnd(pc, [&] {
      if (!StartUp()) return 1;
      RunSteps(game, Step::CoinToss);
      return 0;
    });
  }

  // Eight rows, top first, of '.', 'Y' (the player) and 'R' (the computer).
  void SetBoard(const std::array<std::string_view, 8>& rows) {
    for (int r = 2; r <= 9; ++r) {
      for (int c = 2; c <= 9; ++c) {
        const char ch = rows[static_cast<std::size_t>(r - 2)][static_cast<std::size_t>(c - 2)];
        const Image& image = ch == 'Y'   ? game.PlayerDiscImage
                             : ch == 'R' ? game.ComputerDiscImage
                                         : game.EmptySquareImage;
        DrawSquare(game, c, r, image);
      }
    }
  }

  // The board read back, in the same form as SetBoard takes.
  std::array<std::string, 8> Board() const {
    std::array<std::string, 8> rows;
    for (int r = 2; r <= 9; ++r) {
      for (int c = 2; c <= 9; ++c) {
        const std::int16_t code = ReadSquare(game, c, r);
        rows[static_cast<std::size_t>(r - 2)] += code == kPlayerCode     ? 'Y'
                                                 : code == kComputerCode ? 'R'
                                                                         : '.';
      }
    }
    return rows;
  }

  // Trace lines holding `part`, from line `from` on.
  std::vector<std::string> Lines(std::string_view part, std::size_t from = 0) const {
    std::vector<std::string> found;
    const auto& lines = trace.lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].find(part) != std::string::npos) found.push_back(lines[i]);
    }
    return found;
  }
  std::size_t Mark() const { return trace.lines().size(); }

  HeadlessHost host;
  WatchingHost watcher;
  Pc pc;
  testing_support::HeadlessTrace trace;
  Game game;
  GameOptions options;
};

// The tick a trace line starts with.
inline long TickOf(const std::string& line) {
  return std::stol(line.substr(0, 6));
}

}  // namespace velt::play
