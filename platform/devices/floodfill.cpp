// SPDX-License-Identifier: MIT
#include "platform/devices/floodfill.h"

#include <vector>

namespace velt {
namespace {

// Enough for any panel of the game; the stack grows towards its limit only for odd pictures.
constexpr std::size_t kTypicalPending = 256;

// A painted run on row `y`, columns `left`..`right`, that still has to search row y + dir.
struct Pending {
  std::int16_t y, left, right, dir;
};

class Filler {
 public:
  Filler(FrameBuffer& frame, int paint, int border)
      : frame_(frame),
        paint_(static_cast<std::uint8_t>(paint & 0xFF)),
        border_(static_cast<std::uint8_t>(border & 0xFF)) {
    pending_.reserve(kTypicalPending);
  }

  FloodFillStats Run(int x, int y) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight || IsBorder(x, y)) return {};
    int left = x;
    int right = x;
    Extend(y, left, right);
    Paint(y, left, right);
    Push(y, left, right, -1);
    Push(y, left, right, +1);
    while (!pending_.empty()) {
      const Pending run = pending_.back();
      pending_.pop_back();
      Spread(run);
    }
    return stats_;
  }

 private:
  bool IsBorder(int x, int y) const { return frame_.at(x, y) == border_; }

  void Extend(int y, int& left, int& right) const {
    while (left > 0 && !IsBorder(left - 1, y)) --left;
    while (right < kScreenWidth - 1 && !IsBorder(right + 1, y)) ++right;
  }

  // Whether painting changed any pixel of the stretch.
  bool Paint(int y, int first, int last) {
    bool changed = false;
    for (int x = first; x <= last; ++x) {
      auto& pixel = frame_.pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
      changed = changed || pixel != paint_;
      pixel = paint_;
    }
    return changed;
  }

  void Push(int y, int left, int right, int dir) {
    if (y + dir < 0 || y + dir >= kScreenHeight || left > right) return;
    if (pending_.size() == kFloodFillStackLimit) {
      stats_.complete = false;
      return;
    }
    pending_.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(left),
                        static_cast<std::int16_t>(right), static_cast<std::int16_t>(dir)});
    if (pending_.size() > stats_.peak_pending) stats_.peak_pending = pending_.size();
  }

  // Paints every run of the next row that touches the extent of `from`, and decides where
  // each of them spreads.
  void Spread(const Pending& from) {
    const int y = from.y + from.dir;
    for (int x = from.left; x <= from.right; ++x) {
      if (IsBorder(x, y)) continue;
      int left = x;
      int right = x;
      Extend(y, left, right);
      const bool left_changed = Paint(y, left, x - 1);
      const bool rest_changed = Paint(y, x, right);
      if (left_changed || rest_changed) Push(y, left, right, from.dir);
      // Overhangs reach round corners back towards the row we came from.
      if (left < from.left - 1 && left_changed) Push(y, left, from.left - 2, -from.dir);
      if (right > from.right + 1) Push(y, from.right + 2, right, -from.dir);
      x = right + 1;
    }
  }

  FrameBuffer& frame_;
  std::uint8_t paint_;
  std::uint8_t border_;
  std::vector<Pending> pending_;
  FloodFillStats stats_;
};

}  // namespace

FloodFillStats FloodFillRuns(FrameBuffer& frame, int x, int y, int paint, int border) {
  return Filler(frame, paint, border).Run(x, y);
}

void Screen::FloodFill(int x, int y, int paint, int border) {
  FloodFillRuns(frame_, x, y, paint, border);
  Changed();
}

}  // namespace velt
