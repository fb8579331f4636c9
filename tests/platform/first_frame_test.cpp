// SPDX-License-Identifier: MIT
// The first frame: the screen as the program leaves it at its first wait, whichever wait that
// is, and no more of the program run after it; nothing when it ends before it waits.

#include "platform/first_frame.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/exit_codes.h"

namespace velt {
namespace {

struct Shown {
  std::optional<int> pixel;  // (0, 0) of the frame handed over
  int times = 0;
};

// A program that paints pixel (0, 0), waits (for a tick or for a key), then paints it again.
bool RunPainting(bool timed_wait, Shown& shown, bool& ran_on) {
  return RunToFirstFrame(
      [&](Pc& pc) {
        pc.screen.SetGraphicsMode();
        pc.screen.FillRect(0, 0, 0, 0, 7);
        if (timed_wait) {
          pc.clock.WaitTicks(1);
        } else {
          pc.keyboard.ReadKey();
        }
        ran_on = true;
        pc.screen.FillRect(0, 0, 0, 0, 9);
        return kExitDone;
      },
      [&](const Screen& screen) {
        shown.pixel = screen.ReadPixel(0, 0);
        ++shown.times;
      });
}

TEST(FirstFrame, IsTheScreenAtTheFirstWaitAndTheRunEndsThere) {
  for (const bool timed_wait : {true, false}) {
    Shown shown;
    bool ran_on = false;
    EXPECT_TRUE(RunPainting(timed_wait, shown, ran_on));
    EXPECT_EQ(shown.pixel, 7);
    EXPECT_EQ(shown.times, 1);
    EXPECT_FALSE(ran_on);
  }
}

TEST(FirstFrame, NoneWhenTheProgramEndsBeforeItWaits) {
  int shown = 0;
  EXPECT_FALSE(
      RunToFirstFrame([](Pc&) { return kExitNoDataOrWindow; }, [&](const Screen&) { ++shown; }));
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace velt
