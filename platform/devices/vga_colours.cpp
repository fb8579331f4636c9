// SPDX-License-Identifier: MIT
#include <array>

#include "platform/devices/screen.h"

namespace velt {
namespace {

using Level = std::uint8_t;

// The sixteen colours every PC program starts with: the EGA set, with brown's green halved.
constexpr std::array<Rgb6, 16> kEga{{{0, 0, 0},
                                     {0, 0, 42},
                                     {0, 42, 0},
                                     {0, 42, 42},
                                     {42, 0, 0},
                                     {42, 0, 42},
                                     {42, 21, 0},
                                     {42, 42, 42},
                                     {21, 21, 21},
                                     {21, 21, 63},
                                     {21, 63, 21},
                                     {21, 63, 63},
                                     {63, 21, 21},
                                     {63, 21, 63},
                                     {63, 63, 21},
                                     {63, 63, 63}}};

constexpr std::array<Level, 16> kGreys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Nine hue wheels of 24 colours: three brightnesses, each at three saturations. A wheel runs
// through five levels from its lowest to its highest component value.
constexpr std::array<std::array<Level, 5>, 9> kWheelLevels{{{0, 16, 31, 47, 63},
                                                            {31, 39, 47, 55, 63},
                                                            {45, 49, 54, 58, 63},
                                                            {0, 7, 14, 21, 28},
                                                            {14, 17, 21, 24, 28},
                                                            {20, 22, 24, 26, 28},
                                                            {0, 4, 8, 12, 16},
                                                            {8, 10, 12, 14, 16},
                                                            {11, 12, 13, 15, 16}}};

// Blue, magenta, red, yellow, green, cyan and back: one component moves at a time, four steps
// per sixth of the wheel.
void FillWheel(const std::array<Level, 5>& v, Rgb6* out) {
  const Level lo = v[0];
  const Level hi = v[4];
  for (int i = 0; i < 4; ++i) {
    const Level up = v[static_cast<std::size_t>(i)];
    const Level down = v[static_cast<std::size_t>(4 - i)];
    out[i] = {up, lo, hi};
    out[4 + i] = {hi, lo, down};
    out[8 + i] = {hi, up, lo};
    out[12 + i] = {down, hi, lo};
    out[16 + i] = {lo, hi, up};
    out[20 + i] = {lo, down, hi};
  }
}

ColourTable Build() {
  ColourTable table;
  for (std::size_t i = 0; i < kEga.size(); ++i) table.entries[i] = kEga[i];
  for (std::size_t i = 0; i < kGreys.size(); ++i) {
    table.entries[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
  }
  for (std::size_t w = 0; w < kWheelLevels.size(); ++w) {
    FillWheel(kWheelLevels[w], &table.entries[32 + 24 * w]);
  }
  return table;  // 248..255 stay black
}

}  // namespace

ColourTable ColourTable::VgaDefault() {
  static const ColourTable table = Build();
  return table;
}

}  // namespace velt
