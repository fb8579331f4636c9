#include "computer_watch_host.h"

#include <algorithm>

#include "computer_board.h"
#include "platform/clock.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace velt::testing {
namespace {

using Squares = std::vector<std::pair<int, int>>;

// Board squares whose pixel at (dx, dy) from the top-left corner holds `code`.
Squares SquaresShowing(const Screen& screen, int dx, int dy, int code) {
  Squares found;
  for (int r = 2; r <= 9; ++r) {
    for (int c = 2; c <= 9; ++c) {
      if (screen.ReadPixel(10 + 21 * (c - 1) + dx, 4 + 18 * (r - 1) + dy) == code) {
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

void ComputerWatchHost::attach(const Screen& screen, const Mouse& mouse, InputSink& input) {
  screen_ = &screen;
  mouse_ = &mouse;
  inner.attach(screen, mouse, input);
}

void ComputerWatchHost::wait_until(std::int64_t deadline_ns) {
  // The probe point reads the turning picture; the corner pixel carries the travelling box.
  NoteNew(SquaresShowing(*screen_, 1, 1, kTurningCode), turning_now_, turning);
  NoteNew(SquaresShowing(*screen_, 0, 0, kComputerCode), boxed_now_, boxed);
  inner.wait_until(deadline_ns);
}

void ComputerWatchHost::sound(const Sound& sound) {
  sounds.push_back({TicksAt(sound.start_ns), sound.kind == Sound::Kind::Bell ? 0 : sound.hz,
                    mouse_->x(), mouse_->y(), mouse_->pointer_visible()});
  inner.sound(sound);
}

}  // namespace velt::testing
