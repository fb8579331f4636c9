// SPDX-License-Identifier: MIT
#pragma once
// How the computer's scans walk outward from a square: one step at a time until the ring.

namespace velt {

struct ScanStep {
  int dc = 0;  // column step
  int dr = 0;  // row step
};

inline constexpr int kRingLow = 1;
inline constexpr int kRingHigh = 10;

// A scan reads its last position where a moving index reaches the ring, so every scan ends on a
// ring square even when it starts next to one.
inline bool IsLastPosition(int i, int j, ScanStep step) {
  const bool column_done = step.dc != 0 && i == (step.dc > 0 ? kRingHigh : kRingLow);
  const bool row_done = step.dr != 0 && j == (step.dr > 0 ? kRingHigh : kRingLow);
  return column_done || row_done;
}

}  // namespace velt
