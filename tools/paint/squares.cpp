// SPDX-License-Identifier: MIT
// The board's squares. Each image fills a whole 21 x 18 square, outline included, because the
// game draws them over one another with nothing transparent.

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/paint/palette.h"
#include "tools/paint/pieces.h"

namespace velt::paint {
namespace {

class Square {
 public:
  void Set(int x, int y, std::uint8_t c) {
    if (x >= 0 && x < kSquareWidth && y >= 0 && y < kSquareHeight) px_[Index(x, y)] = c;
  }
  std::uint8_t Get(int x, int y) const { return px_[Index(x, y)]; }
  void PlaceOn(Canvas& canvas, int c, int r) const {
    for (int y = 0; y < kSquareHeight; ++y) {
      for (int x = 0; x < kSquareWidth; ++x) canvas.Set(ColumnX(c) + x, RowY(r) + y, Get(x, y));
    }
  }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * kSquareWidth + x); }
  std::array<std::uint8_t, kSquareWidth * kSquareHeight> px_{};
};

// Disc centre and radii: the screen's pixels are taller than wide, so a round disc is an
// ellipse 17 pixels across and 14 high.
constexpr double kCx = 10.0, kCy = 8.5, kRx = 8.6, kRy = 7.2;

double Radius(int x, int y, double rx) {
  const double u = (x - kCx) / rx, v = (y - kCy) / kRy;
  return std::sqrt(u * u + v * v);
}

// Felt with a soft pillow: fuller in the middle, lit along the top and left edges, shaded along
// the bottom and right.
Square EmptySquare() {
  Square s;
  for (int y = 0; y < kSquareHeight; ++y) {
    for (int x = 0; x < kSquareWidth; ++x) {
      const double u = (x - 9.0) / 11.0, v = (y - 7.5) / 9.5;
      double shade = 8.2 - 2.2 * (u * u + v * v) - 0.5 * (u + v) + 0.9 * (Grain(x, y, 7) - 0.5);
      if (x == 1 || y == 1) shade += 1.5;
      if (x == kSquareWidth - 2 || y == kSquareHeight - 2) shade -= 1.5;
      s.Set(x, y, kFelt.at(static_cast<int>(shade + Dither(x, y))));
    }
  }
  for (int x = 0; x < kSquareWidth; ++x) {
    s.Set(x, 0, kOutlineColour);
    s.Set(x, kSquareHeight - 1, kOutlineColour);
  }
  for (int y = 0; y < kSquareHeight; ++y) {
    s.Set(0, y, kOutlineColour);
    s.Set(kSquareWidth - 1, y, kOutlineColour);
  }
  return s;
}

// A counter seen a little from above: its flat face, and below it a sliver of its side. Light
// falls from the top left, so the bevel round the face is bright there and dark opposite.
constexpr double kFaceLift = 0.8, kFaceRy = 6.0;

double FaceRadius(int x, int y, double rx) {
  const double u = (x - kCx) / rx, v = (y - (kCy - kFaceLift)) / kFaceRy;
  return std::sqrt(u * u + v * v);
}
double SideRadius(int x, int y, double rx) {
  const double u = (x - kCx) / rx, v = (y - (kCy + kFaceLift)) / kFaceRy;
  return std::sqrt(u * u + v * v);
}

int FaceShade(int x, int y, double rx) {
  const double u = (x - kCx) / rx, v = (y - (kCy - kFaceLift)) / kFaceRy;
  const double d = std::sqrt(u * u + v * v);
  double light = 10.0 - 1.0 * (u + v);
  if (d > 0.72) {
    const double toward = -(u + v) / (d * 1.41);  // 1 facing the light, -1 away
    light += (toward > 0 ? 3.5 : 2.0) * toward * (d - 0.72) / 0.28;
  }
  const double gx = u + 0.36, gy = v + 0.40;
  light += 4.0 * std::exp(-(gx * gx + gy * gy) / 0.045);
  return static_cast<int>(light + Dither(x, y) - 0.5);
}

void PaintDisc(Square& s, const Ramp& ramp, double rx) {
  for (int y = 1; y < kSquareHeight - 1; ++y) {
    for (int x = 1; x < kSquareWidth - 1; ++x) {
      if (SideRadius(x - 1, y - 1, rx) <= 1.0 && SideRadius(x, y, rx) > 1.0 &&
          FaceRadius(x, y, rx) > 1.0) {
        s.Set(x, y, kFelt.at(2));
      }
    }
  }
  for (int y = 0; y < kSquareHeight; ++y) {
    for (int x = 0; x < kSquareWidth; ++x) {
      if (FaceRadius(x, y, rx) <= 1.0) {
        s.Set(x, y, ramp.at(FaceShade(x, y, rx)));
      } else if (SideRadius(x, y, rx) <= 1.0) {
        const double u = (x - kCx) / rx;
        s.Set(x, y, ramp.at(static_cast<int>(3.5 - 2.0 * u + Dither(x, y))));
      }
    }
  }
}

// A bead of the side's own colour in each corner: it carries the code the rules read at the
// square's pixels (1, 1) and (1, 16), and shows whose square it is.
void MarkCorners(Square& s, std::uint8_t code) {
  for (const int y : {1, kSquareHeight - 2}) {
    for (const int x : {1, kSquareWidth - 2}) s.Set(x, y, code);
  }
}

Square DiscSquare(const Ramp& ramp, std::uint8_t code) {
  Square s = EmptySquare();
  PaintDisc(s, ramp, kRx);
  MarkCorners(s, code);
  return s;
}

// A just-placed disc glows: the felt lights up around it, and a spark sits at its centre.
Square NewDiscSquare(const Ramp& ramp, std::uint8_t code) {
  Square s = EmptySquare();
  for (int y = 1; y < kSquareHeight - 1; ++y) {
    for (int x = 1; x < kSquareWidth - 1; ++x) {
      const double d = Radius(x, y, kRx);
      const double glow = 14.5 - 9.0 * (d - 1.0) + Dither(x, y);
      s.Set(x, y, kFelt.at(std::max(static_cast<int>(glow), s.Get(x, y) - kFelt.first + 2)));
    }
  }
  PaintDisc(s, ramp, kRx);
  for (const auto& [x, y] : {std::pair{10, 7}, {10, 8}, {10, 9}, {9, 8}, {11, 8}}) {
    s.Set(x, y, ramp.at(15));
  }
  s.Set(10, 8, kTextInk);
  MarkCorners(s, code);
  return s;
}

// Halfway over, the disc stands on its edge: a narrow upright sliver, the computer's colour on
// one face and the player's on the other.
Square TurningSquare() {
  Square s = EmptySquare();
  constexpr double kSliver = 2.6;
  for (int y = 0; y < kSquareHeight; ++y) {
    for (int x = 0; x < kSquareWidth; ++x) {
      if (Radius(x - 1, y - 1, kSliver) <= 1.0 && Radius(x, y, kSliver) > 1.0) {
        s.Set(x, y, kFelt.at(2));
      }
    }
  }
  for (int y = 0; y < kSquareHeight; ++y) {
    for (int x = 0; x < kSquareWidth; ++x) {
      if (Radius(x, y, kSliver) > 1.0) continue;
      const double v = (y - kCy) / kRy;
      const int shade = static_cast<int>(11.0 - 5.0 * v * v - 2.0 * v + Dither(x, y));
      s.Set(x, y, x < kCx ? kRed.at(shade) : (x > kCx ? kYellow.at(shade) : kGold.at(shade)));
    }
  }
  return s;
}

}  // namespace

void PaintSquares(Canvas& canvas) {
  const Square empty = EmptySquare();
  for (int c = 2; c <= 9; ++c) {
    for (int r = 2; r <= 9; ++r) empty.PlaceOn(canvas, c, r);
  }
  DiscSquare(kYellow, kPlayerCode).PlaceOn(canvas, 5, 5);
  DiscSquare(kRed, kComputerCode).PlaceOn(canvas, 6, 5);
  NewDiscSquare(kRed, kComputerCode).PlaceOn(canvas, 5, 6);
  NewDiscSquare(kYellow, kPlayerCode).PlaceOn(canvas, 6, 6);
  TurningSquare().PlaceOn(canvas, 5, 7);
}

}  // namespace velt::paint
