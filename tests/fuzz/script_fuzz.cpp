// SPDX-License-Identifier: MIT
// The script parser: every refusal names a line of the script in a short, printable message,
// everything accepted is within what the host can deliver, and every event written back as a
// script line (as recordings and the trace write it) reads back as the same event.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/devices/clock.h"
#include "platform/devices/screen.h"
#include "platform/trace/script.h"

namespace {

using velt::fuzz::Broken;
using velt::fuzz::Check;
using velt::trace::ScriptEvent;

void CheckRefusal(const std::string& message, std::string_view text) {
  Check(velt::fuzz::Printable(message, 300), "unprintable or long message: " + message);
  const std::string prefix = "script line ";
  Check(message.rfind(prefix, 0) == 0, "the message names no line: " + message);
  const std::size_t colon = message.find(':');
  Check(colon != std::string::npos, "no colon after the line number: " + message);
  const long long line = std::stoll(message.substr(prefix.size(), colon - prefix.size()));
  const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
  Check(line >= 1 && line <= lines, "the message names a line the script lacks: " + message);
}

void CheckEvent(const ScriptEvent& event, std::int64_t previous_line) {
  Check(event.line > previous_line, "events out of line order");
  Check(!event.delay || (*event.delay >= 0 && *event.delay <= velt::trace::kLongestDelay),
        "a delay out of range");
  Check(
      event.x >= 0 && event.x < velt::kScreenWidth && event.y >= 0 && event.y < velt::kScreenHeight,
      "a pixel off the screen");
  if (event.kind == ScriptEvent::Kind::Dump) {
    Check(!event.name.empty() && event.name.size() <= velt::trace::kMaxDumpName &&
              event.name.front() != '.' && event.name.find('/') == std::string::npos,
          "a dump name that could leave its folder or overflow a file name");
  }
}

bool SameEvent(const ScriptEvent& a, const ScriptEvent& b) {
  return a.kind == b.kind && a.delay == b.delay && a.name == b.name && a.key.ascii == b.key.ascii &&
         a.key.scan == b.key.scan && a.x == b.x && a.y == b.y && a.half_x == b.half_x &&
         a.button == b.button;
}

// What a recording would write for the event, read back; a delay longer than one wait line may
// hold is left to the sum of several.
void CheckWrittenBack(const ScriptEvent& event) {
  constexpr std::int64_t kLongestWaitLine = 1'000'000'000LL * velt::kNanoTicksPerTick;
  if (event.delay && *event.delay > kLongestWaitLine) return;
  std::string text;
  if (event.delay) text = velt::trace::WaitText(*event.delay) + "\n";
  text += velt::trace::EventText(event) + "\n";
  std::vector<ScriptEvent> again;
  try {
    again = velt::trace::ParseScript(text);
  } catch (const std::invalid_argument& error) {
    Broken("an event written back is refused: " + text + error.what());
  }
  Check(again.size() == 1 && SameEvent(again[0], event), "an event reads back otherwise: " + text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::int64_t line = 0;
    for (const ScriptEvent& event : velt::trace::ReadScript(text).events) {
      CheckEvent(event, line);
      CheckWrittenBack(event);
      line = event.line;
    }
  } catch (const std::invalid_argument& error) {
    CheckRefusal(error.what(), text);
  }
  return 0;
}
