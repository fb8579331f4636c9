// SPDX-License-Identifier: MIT
// A recording brings every input back at the very moment it came.

#include "platform/trace/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/devices/clock.h"
#include "platform/trace/feed.h"

namespace velt::trace {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A sink that takes everything until it is lost.
class LosingSink final : public Sink {
 public:
  bool write(std::string_view bytes) override {
    if (!lost) text += bytes;
    return !lost;
  }
  bool lost = false;
  std::string text;
};

TEST(Recorder, EveryInputComesBackAtItsMoment) {
  const fs::path path = fs::path(VELT_BINARY_DIR) / "recorder_test.txt";
  const std::int64_t start = ((9 * 60 + 41) * 60 + 27) * 1'000'000'000LL + 815'203'441;
  // Mid-tick, twice in one tick, at a tick's first nanosecond, and hours into a game.
  const std::vector<std::int64_t> times = {
      2'000'000'001,        2'000'000'002,        TickStartNs(200),
      TickStartNs(200) + 1, TickStartNs(201) - 1, 3 * 3600 * 1'000'000'000LL + 123'456'789};
  const std::vector<ScriptEvent> events =
      ParseScript("key h\nclick 100.5 50 right\nkey code 3 46\nmove 0 199\nkey space\nclose\n");
  {
    Recorder recorder(path.string(), start, false, "velt 9.9");
    for (std::size_t i = 0; i < events.size(); ++i) recorder.record(events[i], times[i]);
    // Written as it goes: the file holds every line before the recorder is gone.
    const Script so_far = ReadScript(Read(path));
    EXPECT_EQ(so_far.events.size(), events.size());
  }
  const Script script = ReadScript(Read(path));
  EXPECT_EQ(Read(path).rfind(std::string(kRecordingMark) + " made by velt 9.9 (", 0), 0u);
  EXPECT_EQ(script.time_of_day_ns, start);
  EXPECT_EQ(script.mouse, false);
  ASSERT_EQ(script.events.size(), events.size());
  ScriptFeed feed;
  feed.append(script.events);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(feed.due_ns(), times[i]) << i;
    EXPECT_EQ(EventText(feed.take(times[i])), EventText(events[i]));
  }
  EXPECT_TRUE(feed.empty());
}

TEST(Recorder, ASinkGetsTheFilesBytesLineByLine) {
  const fs::path path = fs::path(VELT_BINARY_DIR) / "recorder_stream_test.txt";
  const std::vector<ScriptEvent> events = ParseScript("key h\nmove 10.5 20\nkey -\nclose\n");
  StringSink out;
  {
    Recorder file(path.string(), 3'600'000'000'001, true, "velt 9.9");
    Recorder stream(out, "the recording in the page", 3'600'000'000'001, true, "velt 9.9");
    for (std::size_t i = 0; i < events.size(); ++i) {
      file.record(events[i], TickStartNs(static_cast<std::int64_t>(7 * i)) + 3);
      stream.record(events[i], TickStartNs(static_cast<std::int64_t>(7 * i)) + 3);
      EXPECT_EQ(out.text(), Read(path)) << "after event " << i;
    }
    file.on_end(0, "");
    stream.on_end(0, "");
  }
  EXPECT_EQ(out.text(), Read(path));
  // A sink that fails is said once, by its name, and the game goes on.
  StringSink warnings;
  LosingSink lost;
  Recorder recorder(lost, "the recording in the page", 0, true);
  recorder.tell_failure_to(&warnings);
  lost.lost = true;
  recorder.record(events[0], 100);
  recorder.record(events[1], 200);
  EXPECT_EQ(recorder.failure(), "cannot write the recording in the page");
  EXPECT_EQ(warnings.text(),
            "velt: cannot write the recording in the page; the game goes on unrecorded\n");
}

TEST(Recorder, AFileThatCannotBeWrittenIsRefusedAtOnce) {
  try {
    Recorder recorder((fs::path(VELT_BINARY_DIR) / "no-such-folder" / "rec.txt").string(), 0, true);
    FAIL() << "a recording into a missing folder was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot write the recording"), std::string::npos)
        << error.what();
  }
  // A disk already full is found out at the start too, while the head is written.
  EXPECT_THROW(Recorder("/dev/full", 0, true), OutputError);
  LosingSink broken;
  broken.lost = true;
  EXPECT_THROW(Recorder(broken, "the recording in the page", 0, true), std::runtime_error);
}

TEST(Recorder, OneGameAtATimeRecordsIntoAFile) {
  const fs::path path = fs::path(VELT_BINARY_DIR) / "recorder_lock_test.txt";
  {
    Recorder first(path.string(), 0, true);
    first.record(ParseScript("key h\n")[0], TickStartNs(20));
    const std::string written = Read(path);
    try {
      Recorder second(path.string(), 0, false);
      FAIL() << "a second recorder of the same file was let in";
    } catch (const OutputError& error) {
      EXPECT_EQ(std::string(error.what()),
                "the recording " + path.string() + " is locked: another game is writing to it");
    }
    EXPECT_EQ(Read(path), written);
  }
  // Once the first is done with it, the file is free again.
  Recorder third(path.string(), 0, false);
  EXPECT_EQ(ReadScript(Read(path)).mouse, false);
}

}  // namespace
}  // namespace velt::trace
