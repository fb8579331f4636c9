// SPDX-License-Identifier: MIT
// The surroundings of the board: the backdrop, the wooden frames, the score panel and the legend.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/paint/lettering.h"
#include "tools/paint/palette.h"
#include "tools/paint/pieces.h"

namespace velt::paint {
namespace {

// A bevelled wooden moulding of `thickness` pixels just inside the rectangle. Light falls from
// the top left, so the top and left bars are brighter; the corners are mitred.
void Moulding(Canvas& canvas, int x1, int y1, int x2, int y2, int thickness, const int* profile) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int left = x - x1, right = x2 - x, top = y - y1, bottom = y2 - y;
      const int d = std::min({left, right, top, bottom});
      if (d >= thickness) continue;
      int face = 0, along = x;
      if (d == top) {
        face = 2;
      } else if (d == left) {
        face = 1;
        along = y;
      } else if (d == right) {
        face = -1;
        along = y;
      } else {
        face = -2;
      }
      const double grain = 1.4 * (Grain(along / 3, d, 11) - 0.5) + 0.8 * (Grain(along, d, 5) - 0.5);
      const double shade = profile[d] + face + grain;
      canvas.Set(x, y, kWood.at(static_cast<int>(shade + Dither(x, y))));
    }
  }
}

void Shadow(Canvas& canvas, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) canvas.Set(x, y, kNight.at(0));
  }
}

// A disc 5 pixels wide and 4 high, its corners round: small enough for the gap between a two-digit
// count and the panel's gold line, a pixel clear of each.
void MiniDisc(Canvas& canvas, double cx, double cy, const Ramp& ramp) {
  for (int y = static_cast<int>(cy) - 3; y <= static_cast<int>(cy) + 3; ++y) {
    for (int x = static_cast<int>(cx) - 3; x <= static_cast<int>(cx) + 3; ++x) {
      const double u = (x - cx) / 2.6, v = (y - cy) / 2.2;
      if (u * u + v * v > 1.0) continue;
      canvas.Set(x, y, ramp.at(static_cast<int>(10.0 - 3.5 * (u + v) + Dither(x, y))));
    }
  }
}

}  // namespace

void PaintBackdrop(Canvas& canvas) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const double across = (x - 150.0) / 170.0;
      const double shade = 12.0 - 9.0 * y / (kScreenHeight - 1) - 3.0 * across * across;
      canvas.Set(x, y, kNight.at(static_cast<int>(shade + Dither(x, y))));
    }
  }
}

void PaintBoardFrame(Canvas& canvas) {
  // The frame hugs the board on all four sides; its bottom bar ends just above the rail.
  static constexpr int kProfile[] = {2, 12, 10, 9, 8, 6, 3};
  Shadow(canvas, 206, 18, 208, 172);
  Moulding(canvas, 24, 15, 205, 172, 7, kProfile);
  canvas.Frame(30, 21, 199, 166, kGold.at(7));
}

void PaintPanel(Canvas& canvas) {
  static constexpr int kProfile[] = {2, 11, 8, 4};
  Shadow(canvas, 317, 21, 319, 76);
  Shadow(canvas, 227, 74, 319, 76);
  Moulding(canvas, 224, 18, 316, 73, 4, kProfile);
  canvas.Frame(228, 22, 312, 69, kPanelBorder);
  canvas.Fill(229, 23, 311, 68, kTextPaper);
  canvas.Frame(229, 23, 311, 68, kGold.at(3));
  // Which colour is whose, beside the two counts: the game writes them up to x 303 (nine
  // characters from column 30), and the gold line runs at x 311.
  MiniDisc(canvas, 307.0, 35.5, kYellow);
  MiniDisc(canvas, 307.0, 43.5, kRed);
}

void PaintLegend(Canvas& canvas) {
  Letter("VELT", 270 - TextWidth("VELT", 2) / 2, 82, 2, [&](int x, int y, int row) {
    canvas.Set(x + 1, y + 1, kNight.at(0));
    canvas.Set(x, y, kGold.at(14 - row * 9 / 13));
  });
  for (int x = 232; x <= 308; ++x) {
    const double fade = 1.0 - std::abs(x - 270) / 40.0;
    canvas.Set(x, 101, kGold.at(static_cast<int>(2 + 8 * fade + Dither(x, 101))));
  }

  // What the keys do. With a mouse only a click places a disc and the space bar does nothing;
  // the cursor box and the space bar are for playing without one (velt --no-mouse).
  struct Line {
    std::string_view key, action;
  };
  static constexpr Line kAlways[] = {
      {"CLICK", "PLACE"}, {"- +", "REVIEW"}, {"N", "NEW GAME"}, {"Q", "QUIT"}, {"S", "SOUND"}};
  static constexpr Line kWithoutMouse[] = {{"ARROWS", "MOVE"}, {"SPACE", "PLACE"}};
  const auto write = [&](const Line& line, int y) {
    Letter(line.key, 227, y, 1, [&](int x, int yy, int) { canvas.Set(x, yy, kGold.at(12)); });
    Letter(line.action, 267, y, 1, [&](int x, int yy, int) { canvas.Set(x, yy, kSteel.at(13)); });
  };
  int y = 105;
  for (const Line& line : kAlways) {
    write(line, y);
    y += 8;
  }
  y += 2;
  Letter("WITHOUT MOUSE:", 227, y, 1, [&](int x, int yy, int) { canvas.Set(x, yy, kSteel.at(9)); });
  for (const Line& line : kWithoutMouse) {
    y += 8;
    write(line, y);
  }
}

}  // namespace velt::paint
