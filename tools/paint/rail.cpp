// SPDX-License-Identifier: MIT
// The rail along the bottom of the screen. Start-up blanks its middle with a tile cut from its
// own left end, once at one height and at every new game one pixel higher, and the end banner
// goes back one pixel above where it was cut. So below its top line the rail is the same in
// every row and repeats every 3 pixels across (the tiles step by 33 and the first sits 36 from
// its source): any tile, at either height, then matches what it covers.

#include <cmath>

#include "tools/paint/lettering.h"
#include "tools/paint/palette.h"
#include "tools/paint/pieces.h"

namespace velt::paint {
namespace {

std::uint8_t RailAt(int x) {
  return kNight.at(x % 3 == 0 ? 6 : 4);
}

}  // namespace

void PaintBottomRail(Canvas& canvas) {
  canvas.Fill(0, kRailTop, kScreenWidth - 1, kRailTop, kGold.at(10));
  for (int y = kRailTop + 1; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) canvas.Set(x, y, RailAt(x));
  }
  // Right of the strip no tile ever comes, so the rail can carry the game's name there.
  constexpr int kFreeLeft = kBannerX + 5 * 33 + 3, kFreeMiddle = (kFreeLeft + kScreenWidth) / 2;
  Letter("REVERSI", kFreeMiddle - TextWidth("REVERSI", 1) / 2, 183, 1, [&](int x, int y, int) {
    canvas.Set(x + 1, y + 1, kNight.at(0));
    canvas.Set(x, y, kSteel.at(8));
  });
}

// "GAME OVER" on a wine-red plate between a disc of each side. Two rows of rail above and below
// the plate leave it centred on the rail when it is drawn back one pixel higher.
void PaintEndBanner(Canvas& canvas) {
  const int x1 = kBannerX + 2, x2 = kBannerX + kBannerWidth - 3;
  const int y1 = kBannerY + 2, y2 = kBannerY + kBannerHeight - 1;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const bool corner = (x == x1 || x == x2) && (y == y1 || y == y2);
      if (corner) continue;
      const bool edge = x == x1 || x == x2 || y == y1 || y == y2;
      const bool inner = x == x1 + 1 || x == x2 - 1 || y == y1 + 1 || y == y2 - 1;
      const double t = static_cast<double>(y - y1) / (y2 - y1);
      if (edge) {
        canvas.Set(x, y, kGold.at(y == y1 || x == x1 ? 12 : 6));
      } else if (inner) {
        canvas.Set(x, y, kGold.at(3));
      } else {
        canvas.Set(x, y, kWine.at(static_cast<int>(13.0 - 10.0 * t + Dither(x, y))));
      }
    }
  }
  const int text_x = kBannerX + (kBannerWidth - TextWidth("GAME OVER", 2)) / 2;
  Letter("GAME OVER", text_x, y1 + 4, 2, [&](int x, int y, int row) {
    canvas.Set(x + 1, y + 1, kWine.at(0));
    canvas.Set(x, y, kGold.at(15 - row * 10 / 13));
  });
  for (const auto& [cx, ramp] : {std::pair{x1 + 10.0, kRed}, {x2 - 10.0, kYellow}}) {
    const double cy = (y1 + y2) / 2.0;
    for (int y = y1 + 3; y <= y2 - 3; ++y) {
      for (int x = static_cast<int>(cx) - 8; x <= static_cast<int>(cx) + 8; ++x) {
        const double u = (x - cx) / 6.2, v = (y - cy) / 5.2;
        if (u * u + v * v > 1.0) continue;
        const double light = 10.0 - 3.0 * (u + v) - (u * u + v * v > 0.8 ? 3.0 : 0.0);
        canvas.Set(x, y, ramp.at(static_cast<int>(light + Dither(x, y))));
      }
    }
  }
}

}  // namespace velt::paint
