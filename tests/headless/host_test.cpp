// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "headless/run_helpers.h"
#include "platform/devices/clock.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"

namespace velt {
namespace {

using testing_support::Outcome;
using testing_support::ReadKeysForever;
using testing_support::RunProgram;
using Lines = std::vector<std::string>;

// A key with a delay arrives at its own time, here tick 10, even though the program is in a timed
// wait until 30. Reading it from the buffer adds no "input" line; the one at tick 30 comes from
// the next read, which finds nothing and ends the script.
TEST(Delivery, DelayedKeyArrivesDuringATimedWait) {
  bool waiting_after_wait = false;
  const Outcome run = RunProgram({.script = "wait 10\nkey a\n"}, [&](Pc& pc) {
    pc.clock.WaitTicks(30);
    waiting_after_wait = pc.keyboard.KeyWaiting();
    return ReadKeysForever(pc);
  });
  EXPECT_TRUE(waiting_after_wait);
  EXPECT_EQ(run.trace,
            (Lines{"000010 key a 97 30", "000030 input", "000030 end 0 script finished"}));
  EXPECT_EQ(run.code, 0);
}

// A key without a delay is held back until the program waits for input, however long it runs
// before that. The key therefore arrives at tick 30, after the "input" line.
TEST(Delivery, UndelayedKeyWaitsForTheInputWait) {
  bool waiting_after_wait = true;
  const Outcome run = RunProgram({.script = "key a\n"}, [&](Pc& pc) {
    pc.clock.WaitTicks(30);
    waiting_after_wait = pc.keyboard.KeyWaiting();
    return ReadKeysForever(pc);
  });
  EXPECT_FALSE(waiting_after_wait);
  EXPECT_EQ(run.trace, (Lines{"000030 input", "000030 key a 97 30", "000030 input",
                              "000030 end 0 script finished"}));
}

TEST(Delivery, DelayCountsFromThePreviousDelivery) {
  const Outcome run = RunProgram({.script = "wait 50\nkey b\nwait 5\nkey c\n"}, [](Pc& pc) {
    pc.keyboard.ReadKey();
    pc.clock.WaitTicks(3);
    return ReadKeysForever(pc);
  });
  // The second delay counts from the key at tick 50, so c arrives at 50 + 5 = 55. Counting from
  // the read at tick 53 would give 58.
  EXPECT_EQ(run.trace,
            (Lines{"000000 input", "000050 key b 98 48", "000053 input", "000055 key c 99 46",
                   "000055 input", "000055 end 0 script finished"}));
}

TEST(Delivery, KeysDueTogetherAreTypedAhead) {
  std::size_t buffered = 0;
  // "wait 0" gives a key a delay of nothing, which makes it due together with the one before.
  // Without that line it would be held until the next input wait and KeyWaiting would find no key.
  RunProgram({.script = "key a\nwait 0\nkey b\nwait 0\nkey c\n"}, [&](Pc& pc) {
    pc.keyboard.ReadKey();
    buffered = pc.keyboard.KeyWaiting() ? 1 : 0;
    // Adds one if b and c come out in that order; && reads the first key before the second. With
    // the one for KeyWaiting the sum is 2.
    buffered += pc.keyboard.ReadKey().ascii == 'b' && pc.keyboard.ReadKey().ascii == 'c';
    return ReadKeysForever(pc);
  });
  EXPECT_EQ(buffered, 2u);
}

TEST(Delivery, ClickMovesThePointerThenPresses) {
  // The starting values differ from the expected ones, so each result must really have been
  // written by the calls.
  std::int16_t key = -1, scan = -1, left = -1, right = -1, x = 0, y = 0;
  const Outcome run = RunProgram({.script = "click 100 50 right\n"}, [&](Pc& pc) {
    const std::int16_t mouse_on = pc.mouse.MouseReset();
    pc.keyboard.PollInput(mouse_on, key, scan, left, right);
    pc.mouse.MouseGetPosition(x, y);
    return ReadKeysForever(pc);
  });
  EXPECT_EQ(run.trace[1], "000000 click 100 50 right");
  // The mouse reports two units to a pixel across and one down, so pixel 100 becomes 200 while 50
  // stays 50. Key and scan are 0 as no key was pressed.
  EXPECT_EQ((std::vector<int>{key, scan, left, right, x, y}),
            (std::vector<int>{0, 0, 0, 1, 200, 50}));
}

TEST(Delivery, WithoutAMouseTheDriverIsAbsent) {
  std::int16_t buttons = -1;
  RunProgram({.script = "", .mouse = false}, [&](Pc& pc) {
    buttons = pc.mouse.MouseReset();
    return 0;
  });
  EXPECT_EQ(buttons, 0);
}

TEST(Delivery, ScriptAddedLaterComesAfterWhatIsLeft) {
  HeadlessHost host({.script = "key a\n"});
  Pc pc(host);
  host.add_script("key b\n");
  EXPECT_EQ(pc.keyboard.ReadKey().ascii, 'a');
  EXPECT_EQ(pc.keyboard.ReadKey().ascii, 'b');
  // Added text is checked as it is added, so a bad line throws here and not when its turn would
  // come.
  EXPECT_THROW(host.add_script("key nope\n"), std::invalid_argument);
}

// A recording lands each input at the very nanosecond it reached the game, mid-tick included;
// each wait counts from the start of the tick of the input before.
TEST(Delivery, FractionalWaitsLandAtTheirExactTime) {
  std::vector<std::int64_t> seen;
  const Outcome run =
      RunProgram({.script = "wait 2.5\nkey a\nwait 0.75\nmove 10.5 20\nwait 1.000000001\nkey b\n"},
                 [&](Pc& pc) {
                   pc.mouse.MouseReset();
                   pc.keyboard.ReadKey();
                   seen.push_back(pc.clock.now_ns());
                   pc.keyboard.ReadKey();
                   seen.push_back(pc.clock.now_ns());
                   seen.push_back(pc.mouse.x());
                   return 0;
                 });
  EXPECT_EQ(run.trace,
            (Lines{"000000 input", "000002 key a 97 30", "000002 input", "000002 move 10.5 20",
                   "000002 input", "000003 key b 98 48", "000003 end 0"}));
  // Key a lands at 2.5 ticks. The move is due 0.75 after the start of tick 2, at 2.75, and key b
  // 1.000000001 after that same start, at 3.000000001. The mouse reads 21 because 10.5 pixels are
  // doubled.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{NanoTickStartNs(2'500'000'000),
                                             NanoTickStartNs(3'000'000'001), 21}));
}

TEST(Header, StartTimeAndMouseComeFromTheScript) {
  std::int16_t buttons = -1;
  std::int64_t time_of_day = 0;
  const Outcome run = RunProgram({.script = "time 23:59:59.75\nmouse off\nkey a\n"},
                                 [&](Pc& pc, HeadlessHost& host) {
                                   buttons = pc.mouse.MouseReset();
                                   time_of_day = host.time_of_day_ns();
                                   return ReadKeysForever(pc);
                                 });
  EXPECT_EQ(buttons, 0);
  // 23:59:59.75 is 86,399.75 seconds after midnight, given here in nanoseconds.
  EXPECT_EQ(time_of_day, 86'399'750'000'000LL);
  EXPECT_EQ(run.trace[0], "000000 input");
}

TEST(Header, CommandLineWinsAndTheTraceSaysSo) {
  std::int16_t buttons = -1;
  std::int64_t time_of_day = 0;
  const Outcome run = RunProgram({.script = "time 09:00:00.5\nmouse off\n",
                                  .time_of_day_override_ns = 3'600'000'000'000LL,
                                  .mouse_override = true},
                                 [&](Pc& pc, HeadlessHost& host) {
                                   buttons = pc.mouse.MouseReset();
                                   time_of_day = host.time_of_day_ns();
                                   return 0;
                                 });
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(time_of_day, 3'600'000'000'000LL);
  // The override of 3,600 seconds is shown as 01:00:00. An option line names both values, so a
  // reader of the trace can see that the script's head did not apply.
  EXPECT_EQ(run.trace, (Lines{"000000 option time 01:00:00 over the script's 09:00:00.5",
                              "000000 option mouse on over the script's off", "000000 end 0"}));
  // Without lines of its own in the script, an option just applies.
  const Outcome plain = RunProgram(
      {.script = "", .time_of_day_override_ns = 0, .mouse_override = false}, [](Pc&) { return 0; });
  EXPECT_EQ(plain.trace, (Lines{"000000 end 0"}));
}

TEST(Ending, ProgramExitCodeIsTraced) {
  const Outcome run = RunProgram({}, [](Pc& pc) {
    pc.clock.WaitTicks(3);
    return 1;
  });
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.trace, (Lines{"000003 end 1"}));
}

TEST(Ending, TimeLimitEndsAnEndlessProgram) {
  // The return type has to be written out, since an endless loop without a return statement would
  // make the lambda return void.
  const Outcome run = RunProgram({.max_ticks = 100}, [](Pc& pc) -> int {
    for (;;) pc.clock.WaitTicks(7);
  });
  EXPECT_EQ(run.code, 2);
  // Fourteen waits of 7 reach tick 98, and the fifteenth would run to 105. The limit cuts that
  // wait short at exactly 100.
  EXPECT_EQ(run.trace, (Lines{"000100 end 2 time limit"}));
}

TEST(Ending, TimeLimitComesBeforeAKeyDueLater) {
  const Outcome run =
      RunProgram({.script = "wait 500\nkey a\n", .max_ticks = 100}, ReadKeysForever);
  EXPECT_EQ(run.code, 2);
  // The clock stops at whichever comes first, so the key due at 500 is not delivered.
  EXPECT_EQ(run.trace, (Lines{"000000 input", "000100 end 2 time limit"}));
}

// 168 waits of a billion ticks reach beyond 64 bits of nanoseconds; the sum must still be a
// time far off, not one wrapped round to the start.
TEST(Ending, WaitsBeyondAnyClockReachTheTimeLimit) {
  std::string script;
  // A tick is about 54.925 ms, so 167 of these waits come to about 9.17e18 ns, just within a
  // signed 64-bit number, and one more goes past its end at about 9.22e18.
  for (int i = 0; i < 168; ++i) script += "wait 1000000000\n";
  const Outcome run = RunProgram({.script = script + "key a\n"}, ReadKeysForever);
  EXPECT_EQ(run.code, 2);
  // No max_ticks is given, so the run ends at the default limit of 64,800 ticks.
  EXPECT_EQ(run.trace, (Lines{"000000 input", "064800 end 2 time limit"}));
}

// The limit is for a run gone astray, not for a long game: it counts from the last input.
TEST(Ending, TimeLimitCountsFromTheLastInput) {
  // Key b arrives at tick 180, past 100 from the start but only 90 after key a, so the limit is
  // not reached.
  const Outcome run =
      RunProgram({.script = "wait 90\nkey a\nwait 90\nkey b\n", .max_ticks = 100}, ReadKeysForever);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.trace.back(), "000180 end 0 script finished");
}

// Six digits hold the tick as long as they can; past tick 999,999 it takes the digits it needs.
TEST(Ending, TicksPastAMillionTakeMoreDigits) {
  // The limit is raised because the second gap of 999,000 ticks is far beyond the default. Key b
  // is due at 60,000 + 999,000 = 1,059,000.
  const Outcome run =
      RunProgram({.script = "wait 60000\nkey a\nwait 999000\nkey b\n", .max_ticks = 1'000'000},
                 ReadKeysForever);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.trace,
            (Lines{"000000 input", "060000 key a 97 30", "060000 input", "1059000 key b 98 48",
                   "1059000 input", "1059000 end 0 script finished"}));
}

TEST(Ending, ClosingTheWindowEndsEvenAWait) {
  // The close arrives at tick 5 of a 50-tick wait and ends the run from inside it, so the return
  // of 1 is not reached and the code is 0.
  const Outcome run = RunProgram({.script = "wait 5\nclose\n"}, [](Pc& pc) {
    pc.clock.WaitTicks(50);
    return 1;
  });
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.trace, (Lines{"000005 end 0 window closed"}));
}

TEST(Ending, WaitsAfterTheEndEndAgainWithoutANewLine) {
  // The host is built directly here, because the test has to catch RunEnded itself and then go on
  // using the same Pc.
  HeadlessHost host({});
  Pc pc(host);
  testing_support::HeadlessTrace trace(pc, host);
  EXPECT_THROW(pc.keyboard.ReadKey(), RunEnded);
  try {
    pc.clock.WaitTicks(1);
    FAIL() << "the wait went on after the end";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exit_code(), 0);
  }
  // The script's end has already been traced, so finishing must not add a second end line.
  pc.finish(0);
  EXPECT_EQ(trace.lines(), (Lines{"000000 input", "000000 end 0 script finished"}));
}

TEST(Trace, ShowsTextsSoundsAndModes) {
  const Outcome run = RunProgram({}, [](Pc& pc) {
    pc.screen.SetGraphicsMode();
    pc.screen.PrintText(5, 30, " YOU:  2");
    pc.speaker.Tone(200, 0.4);
    pc.speaker.Tone(800, 1.0);
    pc.speaker.Beep();
    pc.screen.SetTextMode();
    pc.screen.PrintAt("say \"hi\" \\ \x01\xc9", 2, 3, 0, 0);
    pc.screen.WriteAttrText("Bye", 24, 1, 0x1F, 0, 0);
    return 0;
  });
  // The tones last 0.4 + 1.0 = 1.4 ticks, which puts the bell in tick 1. Quotes and backslashes
  // are escaped, and bytes outside printable ASCII become \x and two hex digits, so a text stays
  // on one readable line. The attribute and the last two arguments are not traced.
  EXPECT_EQ(run.trace,
            (Lines{"000000 mode graphics", "000000 text 5 30 \" YOU:  2\"", "000000 tone 200 0.4",
                   "000000 tone 800 1", "000001 bell", "000004 mode text",
                   "000004 printat 2 3 \"say \\\"hi\\\" \\\\ \\x01\\xc9\"",
                   "000004 attrtext 24 1 \"Bye\"", "000004 end 0"}));
}

TEST(Clock, TimeOfDayRunsFromTheStartAndWrapsAtMidnight) {
  HeadlessHost host({.start_time_of_day_s = 86399});
  Pc pc(host);
  EXPECT_EQ(host.time_of_day_ns(), 86399LL * 1'000'000'000);
  pc.clock.WaitTicks(37);  // just over 2 s
  // The start is one second before midnight, so after the wrap the time of day is the elapsed time
  // less that second.
  EXPECT_EQ(host.time_of_day_ns(), host.now_ns() - 1'000'000'000);
  EXPECT_EQ(host.tick(), 37);
  // A day has the seconds 0 to 86,399, and the first value beyond either end is refused.
  EXPECT_THROW(HeadlessHost({.start_time_of_day_s = 86400}), std::invalid_argument);
  EXPECT_THROW(HeadlessHost({.start_time_of_day_s = -1}), std::invalid_argument);
}

}  // namespace
}  // namespace velt
