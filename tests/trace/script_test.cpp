// SPDX-License-Identifier: MIT
#include "platform/trace/script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices/clock.h"

namespace velt::trace {
namespace {

// Pins down how script text becomes input events, how events are written back as text, and how a
// bad script is refused, down to the wording. ParseScript takes input lines only, while ReadScript
// also takes a header with the time of day and the mouse setting, and reports the line it left out
// of a recording that was cut short. Waits are held as whole numbers, a thousand million to the
// tick, so fractional waits can be compared exactly. Key names and refusals are tables run through
// one parameterised test each; the other tests stand alone.
struct KeyCase {
  const char* name;
  // Zero for a key that gives no character, such as the arrows and the function keys; the scan
  // code alone then tells which key it was.
  int ascii;
  // Tells apart keys that give the same character: "+" and "kp+" are both 43, but the first has
  // scan code 13 and the second 78.
  int scan;
};

class KeyNames : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, ReportWhatTheBiosWould) {
  const KeyCase& c = GetParam();
  const std::optional<Key> key = KeyNamed(c.name);
  // An unknown name gives no key, so the test must stop here, before the lines below look inside
  // it.
  ASSERT_TRUE(key.has_value()) << c.name;
  EXPECT_EQ(key->ascii, c.ascii) << c.name;
  EXPECT_EQ(key->scan, c.scan) << c.name;
}

// A name of one character is taken in its own case: "h" and "H" share scan code 35 but give 104
// and 72. Shifted signs likewise share the scan code of their key, as "1" and "!" do with 2.
INSTANTIATE_TEST_SUITE_P(
    Characters, KeyNames,
    testing::Values(KeyCase{"h", 104, 35}, KeyCase{"H", 72, 35}, KeyCase{"q", 113, 16},
                    KeyCase{"p", 112, 25}, KeyCase{"a", 97, 30}, KeyCase{"l", 108, 38},
                    KeyCase{"z", 122, 44}, KeyCase{"M", 77, 50}, KeyCase{"1", 49, 2},
                    KeyCase{"0", 48, 11}, KeyCase{"+", 43, 13}, KeyCase{"=", 61, 13},
                    KeyCase{"-", 45, 12}, KeyCase{"_", 95, 12}, KeyCase{"!", 33, 2},
                    KeyCase{")", 41, 11}, KeyCase{"/", 47, 53}, KeyCase{"?", 63, 53},
                    KeyCase{"#", 35, 4}, KeyCase{"`", 96, 41}, KeyCase{"\\", 92, 43},
                    KeyCase{"\"", 34, 40}, KeyCase{"{", 123, 26}, KeyCase{".", 46, 52}));

// Longer names are read in either case, as "Enter" shows. Function keys cannot be worked out by
// counting on from f1: 59 leads to 68 at f10, but f11 jumps to 133. "kp8" and "up" share scan code
// 72 and differ only in the character, 56 against 0.
INSTANTIATE_TEST_SUITE_P(
    Named, KeyNames,
    testing::Values(KeyCase{"up", 0, 72}, KeyCase{"down", 0, 80}, KeyCase{"left", 0, 75},
                    KeyCase{"right", 0, 77}, KeyCase{"space", 32, 57}, KeyCase{"enter", 13, 28},
                    KeyCase{"esc", 27, 1}, KeyCase{"tab", 9, 15}, KeyCase{"backspace", 8, 14},
                    KeyCase{"kp+", 43, 78}, KeyCase{"kp-", 45, 74}, KeyCase{"kp0", 48, 82},
                    KeyCase{"kp1", 49, 79}, KeyCase{"kp2", 50, 80}, KeyCase{"kp3", 51, 81},
                    KeyCase{"kp4", 52, 75}, KeyCase{"kp5", 53, 76}, KeyCase{"kp6", 54, 77},
                    KeyCase{"kp7", 55, 71}, KeyCase{"kp8", 56, 72}, KeyCase{"kp9", 57, 73},
                    KeyCase{"f1", 0, 59}, KeyCase{"f10", 0, 68}, KeyCase{"f11", 0, 133},
                    KeyCase{"f12", 0, 134}, KeyCase{"Enter", 13, 28}));

TEST(Script, ReadsEveryCommandWithItsTiming) {
  const auto events = ParseScript(
      "# a comment\n"
      "\n"
      "key h\r\n"
      "  wait 10\n"
      "wait 5\n"
      "key UP\n"
      "click 319 199 right\n"
      "move 0 0\n"
      "dump start\n"
      "dump\n"
      "wait 0\n"
      "close\n");
  // The script has seven input lines; comments, blank lines and waits make no events of their own.
  ASSERT_EQ(events.size(), 7u);
  using Kind = ScriptEvent::Kind;
  EXPECT_EQ(events[0].kind, Kind::Key);
  // Lines are counted as they stand in the text, so the comment and the blank line before the
  // first key count too, and messages point at the right place.
  EXPECT_EQ(events[0].line, 3);
  // No wait stands before this key, which is kept apart from a wait of zero: the close at the end
  // has "wait 0" before it and holds a delay of 0.
  EXPECT_FALSE(events[0].delay.has_value());
  EXPECT_EQ(events[1].name, "up");
  // Waits in a row are added up and go to the next event: 10 and 5 make 15 ticks.
  EXPECT_EQ(events[1].delay, 15 * kNanoTicksPerTick);
  EXPECT_EQ(events[2].kind, Kind::Click);
  EXPECT_EQ(events[2].x, 319);
  EXPECT_EQ(events[2].y, 199);
  EXPECT_EQ(events[2].button, 1);
  EXPECT_EQ(events[3].kind, Kind::Move);
  EXPECT_EQ(events[4].name, "start");
  EXPECT_EQ(events[5].name, "screen");
  // A dump without a name is given this one.
  EXPECT_EQ(events[6].kind, Kind::Close);
  EXPECT_EQ(events[6].delay, 0);
}

TEST(Script, ClickIsLeftUnlessSaidOtherwise) {
  EXPECT_EQ(ParseScript("click 10 20\n")[0].button, 0);
  EXPECT_EQ(ParseScript("click 10 20 left\n")[0].button, 0);
}

TEST(Script, ReadsARecordingsHeaderAndItsFineTiming) {
  const Script script = ReadScript(
      "# velt recording\n"
      "time 09:30:05.25\n"
      "mouse off\n"
      "wait 112.000123\n"
      "key code 3 46\n"
      "wait 0.5\n"
      "move 100.5 50\n"
      "wait 2\n"
      "wait 0.25\n"
      "click 0.5 199 right\n");
  // The hours, minutes and seconds make 34205 seconds, and the fraction .25 adds 250 million
  // nanoseconds.
  EXPECT_EQ(script.time_of_day_ns, ((9 * 60 + 30) * 60 + 5) * 1'000'000'000LL + 250'000'000);
  EXPECT_EQ(script.mouse, false);
  ASSERT_EQ(script.events.size(), 3u);
  // 112.000123 ticks, kept to the last decimal.
  EXPECT_EQ(script.events[0].delay, 112'000'123'000);
  EXPECT_EQ(script.events[0].key.ascii, 3);
  EXPECT_EQ(script.events[0].key.scan, 46);
  EXPECT_EQ(script.events[1].delay, 500'000'000);
  // The driver counts two steps to a pixel across, so 100.5 becomes 201 and the half pixel is not
  // lost; 0.5 becomes 1 below.
  EXPECT_EQ(script.events[1].driver_x(), 201);
  // Whole and fractional waits add up alike: 2 and 0.25 ticks.
  EXPECT_EQ(script.events[2].delay, 2'250'000'000);
  EXPECT_EQ(script.events[2].driver_x(), 1);
  EXPECT_EQ(script.events[2].button, 1);
  // Appended lines are input only: what the run is was settled at its start.
  EXPECT_THROW(ParseScript("mouse on\n"), std::invalid_argument);
}

// What a recording writes reads back as the same event, and the trace shows it the same way.
TEST(Script, EventLinesReadBackAsTheSameEvent) {
  struct Case {
    Key key;
    const char* line;
  };
  // A key is written by name only when both its numbers match that name. Character 104 with scan
  // code 35 is "h", but with 36 it has to be spelt out as "code 104 36"; scan code 30 with no
  // character is likewise not "a". The pairs "up" and "kp8", and "+" and "kp+", share one number
  // each, so a writer that looked at one number alone would mix them up.
  const Case keys[] = {
      {{104, 35}, "key h"},           {{72, 35}, "key H"},        {{0, 72}, "key up"},
      {{32, 57}, "key space"},        {{43, 78}, "key kp+"},      {{43, 13}, "key +"},
      {{56, 72}, "key kp8"},          {{3, 46}, "key code 3 46"}, {{0, 30}, "key code 0 30"},
      {{104, 36}, "key code 104 36"}, {{0, 0}, "key code 0 0"},   {{92, 43}, "key \\"}};
  for (const Case& c : keys) {
    const ScriptEvent event = KeyEvent(c.key);
    EXPECT_EQ(EventText(event), c.line);
    // The text is parsed as it is, without a newline at its end.
    const std::vector<ScriptEvent> back = ParseScript(EventText(event));
    ASSERT_EQ(back.size(), 1u) << c.line;
    EXPECT_EQ(back[0].key.ascii, c.key.ascii) << c.line;
    EXPECT_EQ(back[0].key.scan, c.key.scan) << c.line;
    // The event that was read must write the same line as the one built from the key, so that
    // repeated round trips change nothing.
    EXPECT_EQ(EventText(back[0]), c.line);
  }
  // These lines are already in the form the writer uses, with the button spelt out and halves as
  // .5, so they must come back letter for letter.
  for (const char* line :
       {"click 100.5 50 left", "click 0 0 right", "move 319.5 199", "close", "dump after-move"}) {
    EXPECT_EQ(EventText(ParseScript(line).at(0)), line);
  }
  EXPECT_EQ(WaitText(18'000'000'000), "wait 18");
  // Trailing zeros of the fraction are dropped, and a whole number of ticks has no point at all.
  EXPECT_EQ(WaitText(2'500'000'000), "wait 2.5");
  EXPECT_EQ(WaitText(1), "wait 0.000000001");
  // Nine decimals hold the smallest unit, so the wait comes back exactly, with no rounding.
  EXPECT_EQ(ParseScript(WaitText(123'456'789) + "\nclose\n").at(0).delay, 123'456'789);
}

TEST(Script, TimesOfDayReadAndWriteWithTheirFraction) {
  EXPECT_EQ(TimeOfDayNamed("00:00:00"), 0);
  // The last nanosecond of the day; one more would be 24:00:00, which is refused below.
  EXPECT_EQ(TimeOfDayNamed("23:59:59.999999999"), 86'400'000'000'000LL - 1);
  EXPECT_EQ(TimeOfDayNamed("12:00:00.5"), 43'200'500'000'000LL);
  // In turn: an hour and a minute out of range, a point with no digits after it, a fraction that
  // is no number, an hour of one digit, and no text at all.
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:00.", "12:00:00.x", "1:00:00", ""}) {
    EXPECT_FALSE(TimeOfDayNamed(bad).has_value()) << bad;
  }
  EXPECT_EQ(TimeOfDayText(43'200'500'000'000LL), "12:00:00.5");
  EXPECT_EQ(TimeOfDayText(86'400'000'000'000LL - 1), "23:59:59.999999999");
  EXPECT_EQ(TimeOfDayText(9 * 3600'000'000'000LL), "09:00:00");
}

// Builds the long runs of waits that the clock's limit needs; a count of zero gives an empty text.
std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// The script is a std::string, not a plain pointer, because one case begins with a zero byte,
// which would end a C string before it started.
struct BadLine {
  std::string script;
  std::string message;
};

class BadScripts : public testing::TestWithParam<BadLine> {};

// Goes through ReadScript because some cases are about the header lines, which ParseScript refuses
// outright. The whole message is compared, so changing a word of it means changing the table.
TEST_P(BadScripts, AreRejectedWithTheirLineNumber) {
  try {
    ReadScript(GetParam().script);
    FAIL() << "accepted: " << GetParam().script;
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScripts,
    testing::Values(
        BadLine{"key h\n\n# note\n\n\n\nkey foo\n", "script line 7: unknown key \"foo\""},
        BadLine{"jump 3\n",
                "script line 1: unknown command \"jump\" (key, click, move, wait, dump, close, "
                "time or mouse)"},
        BadLine{"key\n",
                "script line 1: 'key' takes one key, e.g. 'key h', 'key enter' or 'key code 3 46'"},
        BadLine{"key a b\n",
                "script line 1: 'key' takes one key, e.g. 'key h', 'key enter' or 'key code 3 46'"},
        BadLine{"key code 3 256\n",
                "script line 1: scan code \"256\" is not a whole number from 0 to 255"},
        BadLine{"key \x80\n", "script line 1: unknown key \"\\x80\""},
        BadLine{
            "click 320 10\n",
            "script line 1: x \"320\" is not a pixel from 0 to 319, whole or with a half (12.5)"},
        BadLine{"click 319.5.5 10\n",
                "script line 1: x \"319.5.5\" is not a pixel from 0 to 319, whole or with a half "
                "(12.5)"},
        BadLine{"click 10 -1\n", "script line 1: y \"-1\" is not a whole number from 0 to 199"},
        BadLine{"move 1.25 2\n",
                "script line 1: x \"1.25\" is not a pixel from 0 to 319, whole or with a half "
                "(12.5)"},
        BadLine{"click 1 2 middle\n", "script line 1: unknown button \"middle\" (left or right)"},
        BadLine{"wait\n",
                "script line 1: 'wait' takes a number of ticks, e.g. 'wait 18' or 'wait 2.5'"},
        BadLine{
            "wait 1s\n",
            "script line 1: tick count \"1s\" is not a number from 0 to 1000000000 with at most "
            "nine decimals"},
        BadLine{
            "wait 1.0000000001\n",
            "script line 1: tick count \"1.0000000001\" is not a number from 0 to 1000000000 with "
            "at most nine decimals"},
        BadLine{
            "wait 1.\n",
            "script line 1: tick count \"1.\" is not a number from 0 to 1000000000 with at most "
            "nine decimals"},
        BadLine{"wait -0.5\n",
                "script line 1: tick count \"-0.5\" is not a number from 0 to 1000000000 with at "
                "most nine decimals"},
        BadLine{"key h\ntime 09:00:00\n",
                "script line 2: 'time' belongs at the top of the script, before any input"},
        BadLine{"wait 3\nmouse on\n",
                "script line 2: 'mouse' belongs at the top of the script, before any input"},
        BadLine{"time 09:00:00\nmouse on\nTIME 10:00:00\nkey h\n",
                "script line 3: a second 'time' line (the first is line 1)"},
        BadLine{"# velt recording\nmouse on\n\nmouse off\nkey h\n",
                "script line 4: a second 'mouse' line (the first is line 2)"},
        BadLine{"time 9:00:00\n", "script line 1: \"9:00:00\" is not a time HH:MM:SS[.fraction]"},
        BadLine{"time 09:00:00.1234567890\n",
                "script line 1: \"09:00:00.1234567890\" is not a time HH:MM:SS[.fraction]"},
        BadLine{"mouse yes\n", "script line 1: mouse \"yes\" is neither 'on' nor 'off'"},
        BadLine{"dump ../x\n",
                "script line 1: dump name \"../x\" may hold only letters, digits, "
                "'-', '_' and '.'"},
        BadLine{"dump a/b\n",
                "script line 1: dump name \"a/b\" may hold only letters, digits, "
                "'-', '_' and '.'"},
        BadLine{"close now\n", "script line 1: 'close' takes nothing more"},
        // Nine billion ticks of waits are the clock's whole range; a billionth more passes it.
        BadLine{Repeated("wait 1000000000\nkey x\n", 9) + "wait 0.000000001\nkey x\n",
                "script line 20: the waits up to here add up to more than 9000000000 ticks, the "
                "end of the clock"},
        // Waits in a row count up to four billion ticks only.
        BadLine{Repeated("wait 1000000000\n", 5) + "key x\n" +
                    Repeated("wait 1000000000\nkey x\n", 5) + "key x\nwait 1\nkey y\n",
                "script line 19: the waits up to here add up to more than 9000000000 ticks, the "
                "end of the clock"}));

// What a script holds is shown the way the trace shows texts, never as raw bytes, and a long
// word is cut short.
INSTANTIATE_TEST_SUITE_P(
    HostileBytes, BadScripts,
    testing::Values(
        BadLine{std::string("\0\x01\x1b[2J\n", 6),
                "script line 1: unknown command \"\\x00\\x01\\x1b[2J\" (key, click, move, wait, "
                "dump, close, time or mouse)"},
        BadLine{"key \"\\\x7f\n", "script line 1: unknown key \"\\\"\\\\\\x7f\""},
        BadLine{"key " + std::string(100, 'a') + "\n",
                "script line 1: unknown key \"" + std::string(40, 'a') + "\"... (100 bytes)"},
        BadLine{"dump " + std::string(201, 'a') + "\n",
                "script line 1: dump name \"" + std::string(40, 'a') +
                    "\"... (201 bytes) is longer than 200 characters"}));

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const Script plain = ReadScript(std::string(kByteOrderMark) + "time 09:00:00\nkey h\n");
  EXPECT_EQ(plain.time_of_day_ns, 9 * 3600'000'000'000LL);
  ASSERT_EQ(plain.events.size(), 1u);
  EXPECT_EQ(plain.events[0].line, 2);
  // A recording behind the mark is still a recording: its unfinished last line is left out.
  const Script recording =
      ReadScript(std::string(kByteOrderMark) + std::string(kRecordingMark) + "\nkey h\nkey s");
  EXPECT_EQ(recording.events.size(), 1u);
  // The recording's first line is 1 and "key h" is 2, so the line without its newline is 3,
  // although "key s" would read as a good key.
  EXPECT_EQ(recording.cut_line, 3);
  // Anywhere else the mark is part of a line like any other bytes.
  try {
    ReadScript("key h\n" + std::string(kByteOrderMark) + "key h\n");
    FAIL() << "a mark on the second line was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()),
              "script line 2: unknown command \"\\xef\\xbb\\xbfkey\" (key, click, move, wait, "
              "dump, close, time or mouse)");
  }
}

// A recorded game whose last three lines each read as another input when cut short: a click on
// another pixel, a shorter wait, another key.
constexpr std::string_view kRecordedGame =
    "# velt recording made by velt 0.1.0 (velt --headless --script FILE plays it again)\n"
    "time 10:00:00.123456789\n"
    "mouse on\n"
    "wait 120.5\n"
    "key h\n"
    "wait 83.27915028\n"
    "click 146.5 85 left\n"
    "wait 18.695059085\n"
    "key space\n";

// Cut at any byte, a recording plays the inputs of its whole lines, those of the uncut game, and
// a line cut short is left out and named, whatever it would read as.
TEST(Script, ARecordingCutAnywherePlaysItsWholeLinesAndNamesTheCutOne) {
  const Script whole = ReadScript(kRecordedGame);
  ASSERT_EQ(whole.events.size(), 3u);
  EXPECT_FALSE(whole.cut_line.has_value());
  // Cutting starts just before the click, so the shortest cut ends with a newline and is never
  // empty, which the look at its last byte below needs.
  const std::size_t last_three = kRecordedGame.find("click ");
  for (std::size_t size = last_three; size <= kRecordedGame.size(); ++size) {
    const std::string_view cut = kRecordedGame.substr(0, size);
    // A line is whole once its newline is there, so the newlines count the whole lines.
    const auto whole_lines = static_cast<std::int64_t>(std::count(cut.begin(), cut.end(), '\n'));
    const Script script = ReadScript(cut);
    std::vector<std::string> expected, got;
    for (const ScriptEvent& event : whole.events) {
      if (event.line <= whole_lines) {
        // Line, wait and input are joined into one text, so one comparison covers all three and a
        // failure shows them readably.
        expected.push_back(std::to_string(event.line) + " " + WaitText(event.delay.value_or(0)) +
                           " " + EventText(event));
      }
    }
    for (const ScriptEvent& event : script.events) {
      got.push_back(std::to_string(event.line) + " " + WaitText(event.delay.value_or(0)) + " " +
                    EventText(event));
    }
    EXPECT_EQ(got, expected) << "cut after " << size << " bytes";
    if (cut.back() == '\n') {
      EXPECT_FALSE(script.cut_line.has_value()) << "cut after " << size << " bytes";
    } else {
      // The cut line is the one after the last whole line, even when only its first byte is there.
      EXPECT_EQ(script.cut_line, whole_lines + 1) << "cut after " << size << " bytes";
    }
  }
}

// Only a recording is known to be written line by line: a plain script's last line is read like
// the others, newline or not.
TEST(Script, APlainScriptsLastLineCountsWithoutItsNewline) {
  const Script script = ReadScript("key h\nkey s");
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[1].name, "s");
  EXPECT_FALSE(script.cut_line.has_value());
  // The cut word is refused as an unknown key, where a recording would have left the line out.
  EXPECT_THROW(ReadScript("key h\nkey spa"), std::invalid_argument);
}

TEST(Script, DumpNamesUpToTheLimitAreTaken) {
  // The longest name allowed; the refusals above hold the case of one that is too long.
  EXPECT_EQ(ParseScript("dump " + std::string(kMaxDumpName, 'z') + "\n")[0].name.size(),
            kMaxDumpName);
}

TEST(Script, AHugeWordMakesAShortMessage) {
  try {
    // Each of these bytes is shown as four characters, so a message that quoted the whole word
    // would run to forty million. The script itself stays below the size limit, so it is the key
    // that is refused.
    ParseScript("key " + std::string(10'000'000, '\x01') + "\n");
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_LT(std::string(error.what()).size(), 300u) << error.what();
  }
}

TEST(Script, OneMoreByteThanAScriptMayHoldIsRefused) {
  try {
    // Blank lines hold no input and break no rule, which leaves the size as the only ground for
    // refusal. The message names no line, since it is about the whole script.
    ParseScript(std::string(kMaxScriptBytes + 1, '\n'));
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()),
              "the script holds more than 33554432 bytes, the most a script may hold");
  }
}

}  // namespace
}  // namespace velt::trace
