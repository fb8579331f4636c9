// SPDX-License-Identifier: MIT
#include "tools/paint/palette.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace velt::paint {
namespace {

// Builds the 256-entry colour table from single fixed entries and from ramps interpolated between
// a few key colours. Both go through Table::Set, which clamps and rounds, so blending can be done
// in floating point. A later call overwrites an earlier one at the same index.
struct Colour {
  double r, g, b;
};

class Table {
 public:
  void Set(int index, Colour c) {
    const auto level = [](double v) {
      // Clamps before rounding, so 63.4 and 70 both become 63.
      return static_cast<std::uint8_t>(std::lround(std::fmin(63.0, std::fmax(0.0, v))));
    };
    bytes_[static_cast<std::size_t>(3 * index)] = level(c.r);
    bytes_[static_cast<std::size_t>(3 * index + 1)] = level(c.g);
    bytes_[static_cast<std::size_t>(3 * index + 2)] = level(c.b);
  }

  // Spreads the ramp evenly over the key colours, dark to light.
  void Shade(const Ramp& ramp, std::initializer_list<Colour> keys) {
    const std::vector<Colour> k(keys);
    const int spans = static_cast<int>(k.size()) - 1;
    for (int i = 0; i < ramp.size; ++i) {
      // For 16 shades over five keys, t runs from 0 to 4: shade 7 gives about 1.87, 87% of the way
      // from key 1 to key 2. A ramp needs at least two shades, or this divides by zero.
      const double t = spans * static_cast<double>(i) / (ramp.size - 1);
      // At the last shade t equals spans, and without the limit k[at + 1] would lie past the end.
      // Staying on the last pair makes f 1, which gives the last key exactly. This takes at least
      // two keys.
      const int at = std::min(static_cast<int>(t), spans - 1);
      const double f = t - at;
      const Colour& a = k[static_cast<std::size_t>(at)];
      const Colour& b = k[static_cast<std::size_t>(at + 1)];
      Set(ramp.first + i, {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f});
    }
  }

  const std::array<std::uint8_t, 768>& bytes() const { return bytes_; }

 private:
  // Zeroed, so an index that nothing sets stays black.
  std::array<std::uint8_t, 768> bytes_{};
};

}  // namespace

std::array<std::uint8_t, 768> ColourBytes() {
  Table t;
  t.Set(kTextPaper, {0, 0, 0});
  t.Set(kOutlineColour, {1, 11, 6});
  t.Set(kTextInk, {63, 62, 56});
  t.Set(kComputerCode, {63, 14, 10});
  t.Set(kPlayerCode, {63, 56, 6});
  t.Set(kPromptFill, {8, 12, 38});
  t.Set(kPassFill, {42, 22, 2});
  t.Set(kTossFrame, {63, 48, 12});
  t.Set(kPanelBorder, {58, 46, 20});
  t.Set(kCursorColour, {24, 63, 63});

  t.Shade(kRed, {{10, 0, 1}, {34, 3, 3}, {52, 8, 6}, {62, 24, 18}, {63, 46, 40}});
  t.Shade(kYellow, {{18, 10, 0}, {40, 28, 0}, {58, 46, 2}, {63, 58, 18}, {63, 63, 46}});
  t.Shade(kFelt, {{0, 8, 4}, {2, 19, 9}, {4, 29, 14}, {9, 38, 19}, {20, 48, 28}});
  t.Shade(kWood, {{6, 3, 1}, {16, 8, 3}, {28, 15, 6}, {40, 24, 11}, {52, 36, 20}});
  t.Shade(kNight, {{1, 2, 5}, {3, 5, 11}, {6, 9, 17}, {10, 14, 23}});
  t.Shade(kGold, {{16, 9, 2}, {36, 24, 6}, {54, 40, 12}, {63, 54, 26}, {63, 63, 50}});
  t.Shade(kSteel, {{4, 5, 7}, {12, 14, 18}, {26, 28, 33}, {44, 46, 50}, {60, 61, 63}});
  t.Shade(kWine, {{6, 1, 3}, {16, 3, 7}, {28, 6, 12}, {40, 12, 18}});
  return t.bytes();
}

}  // namespace velt::paint
