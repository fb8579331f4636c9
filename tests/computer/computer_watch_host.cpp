// SPDX-License-Identifier: MIT
#include "computer_watch_host.h"

#include <algorithm>
#include <utility>

#include "board/geometry.h"
#include "computer_board.h"
#include "platform/devices/clock.h"
#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"

namespace velt::testing {
namespace {

using Squares = std::vector<std::pair<int, int>>;

// Board squares whose pixel at (dx, dy) from the top-left corner holds `code`.
Squares SquaresShowing(const Screen& screen, int dx, int dy, int code) {
  Squares found;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (screen.ReadPixel(SquareLeft(c) + dx, SquareTop(r) + dy) == code) {
        found.emplace_back(c, r);
      }
    }
  }
  return found;
}

// Appends to `order` what is on now and was not at the last look.
void NoteNew(const Squares& now, Squares& before, Squares& order) {
  for (const auto& square : now) {
    if (std::find(before.begin(), before.end(), square) == before.end()) order.push_back(square);
  }
  before = now;
}

}  // namespace

ComputerWatch::ComputerWatch(HeadlessOptions options) : inner(std::move(options)) {
  watching.on_wait = [this] { Look(); };
  watching.on_sound = [this](const Sound& sound) { Hear(sound); };
}

void ComputerWatch::Look() {
  // The probe point reads the turning picture; the corner pixel carries the travelling box.
  const Screen& screen = watching.screen();
  NoteNew(SquaresShowing(screen, 1, 1, kTurningCode), turning_now_, turning);
  NoteNew(SquaresShowing(screen, 0, 0, kComputerCode), boxed_now_, boxed);
}

void ComputerWatch::Hear(const Sound& sound) {
  const Mouse& mouse = watching.mouse();
  sounds.push_back({TicksAt(sound.start_ns), sound.kind == Sound::Kind::Bell ? 0 : sound.hz,
                    mouse.x(), mouse.y(), mouse.pointer_visible()});
}

}  // namespace velt::testing
