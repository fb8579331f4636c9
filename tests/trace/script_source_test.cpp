// SPDX-License-Identifier: MIT
// The script source decides where every wait ends: at its deadline, or at the next event when
// that is due first; an input wait goes on past dumps and ends the run when the script runs out.
// Played here on a virtual clock, as the headless host plays it.

#include "platform/trace/script_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/pc.h"
#include "platform/trace/script.h"

namespace velt {
namespace {

// A host whose waits are the source's, on a clock that jumps; it notes the tick of every time
// the source moved the clock to.
class SourceHost final : public Host {
 public:
  explicit SourceHost(std::string script) : source_(OpenScript(std::move(script), "").reader) {}

  void attach(const Screen&, const Mouse&, InputRouter& input) override { router_ = &input; }
  std::int64_t now_ns() override { return now_; }
  std::int64_t time_of_day_ns() override { return now_; }
  void wait_until(std::int64_t deadline_ns) override {
    source_.timed_wait(deadline_ns, *router_, [this](std::int64_t t) { return reach(t); });
  }
  void wait_input() override {
    source_.input_wait(
        *router_, [this](std::int64_t t) { return reach(t); }, [this] { return now_; });
  }
  void sound(const Sound&) override {}
  bool has_mouse() override { return true; }
  void warp_pointer(int, int) override {}

  std::vector<std::int64_t> reached;

 private:
  std::int64_t reach(std::int64_t t) {
    now_ = std::max(now_, t);
    reached.push_back(TicksAt(now_));
    return now_;
  }

  ScriptSource source_;
  InputRouter* router_ = nullptr;
  std::int64_t now_ = 0;
};

// What the game was handed, each with its tick, and how the run ended.
class Handed final : public RunObserver {
 public:
  void on_input(const InputEvent& event, std::int64_t at_ns) override {
    lines.push_back(std::to_string(TicksAt(at_ns)) + " " + trace::EventText(event));
  }
  void on_end(int, std::string_view why) override { lines.push_back("end " + std::string(why)); }
  std::vector<std::string> lines;
};

struct Case {
  const char* what;
  const char* script;
  std::vector<int> waits;  // ticks of each timed wait before reading keys; then keys until the end
  std::vector<std::int64_t> reached;
  std::vector<std::string> handed;
};

class ScriptSourceTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptSourceTest, EachWaitEndsWhereItShould) {
  const Case& c = GetParam();
  SourceHost host(c.script);
  Pc pc(host);
  Handed handed;
  pc.watch(handed);
  RunToEnd(pc, [&] {
    for (const int ticks : c.waits) pc.clock.WaitTicks(static_cast<std::int16_t>(ticks));
    for (;;) pc.keyboard.ReadKey();
    return 0;
  });
  EXPECT_EQ(host.reached, c.reached) << c.what;
  EXPECT_EQ(handed.lines, c.handed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ScriptSourceTest,
    ::testing::Values(
        Case{"a timed wait ends at its deadline when the event is due later",
             "wait 20\nkey a\n",
             {10},
             {10, 20},
             {"20 key a", "end script finished"}},
        Case{"a timed wait ends early at an event due before its deadline, and the clock's wait "
             "goes on to the deadline",
             "wait 5\nkey a\n",
             {10},
             {5, 10},
             {"5 key a", "end script finished"}},
        Case{"an event without a wait waits for the input wait, at the time it comes",
             "key a\n",
             {10},
             {10},
             {"10 key a", "end script finished"}},
        Case{"keys due together are all handed over, typed ahead",
             "wait 2\nkey a\nwait 0\nkey b\n",
             {},
             {2},
             {"2 key a", "2 key b", "end script finished"}},
        Case{"a dump in an input wait lets the wait go on to the next event",
             "dump here\nwait 3\nkey a\n",
             {},
             {3},
             {"0 dump here", "3 key a", "end script finished"}},
        Case{"a timed wait past the end of the script reaches its deadline; the input wait "
             "after it ends the run",
             "key a\n",
             {},
             {},
             {"0 key a", "end script finished"}},
        Case{"a script that holds nothing ends the run at the first input wait",
             "",
             {4},
             {4},
             {"end script finished"}}));

TEST(OpenScript, NamesTheScriptInItsRefusalsAndTakesTheStartItIsGiven) {
  try {
    OpenScript("key a\nkey nope\n", "game.txt");
    FAIL() << "a bad line was taken";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "game.txt: script line 2: unknown key \"nope\"");
  }
  const OpenedScript script =
      OpenScript("time 09:00:00\nmouse off\nkey a\n", "", std::nullopt, true);
  EXPECT_EQ(script.start.time_of_day_ns, 9 * 3600 * kNsPerSecond);
  EXPECT_TRUE(script.start.mouse);
  EXPECT_EQ(script.start.notes,
            (std::vector<std::string>{"option mouse on over the script's off"}));
  EXPECT_EQ(OpenScript("", "").start.time_of_day_ns, kDefaultStartNs);
}

}  // namespace
}  // namespace velt
