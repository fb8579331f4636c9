// The script parser: every refusal names a line of the script in a short, printable message, and
// everything accepted is within what the host can deliver.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/headless/script.h"
#include "platform/screen.h"

namespace {

using velt::fuzz::Check;
using velt::headless::ScriptEvent;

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
  Check(!event.delay || (*event.delay >= 0 && *event.delay <= velt::headless::kLongestDelay),
        "a delay out of range");
  Check(
      event.x >= 0 && event.x < velt::kScreenWidth && event.y >= 0 && event.y < velt::kScreenHeight,
      "a pixel off the screen");
  if (event.kind == ScriptEvent::Kind::Dump) {
    Check(!event.name.empty() && event.name.size() <= velt::headless::kMaxDumpName &&
              event.name.front() != '.' && event.name.find('/') == std::string::npos,
          "a dump name that could leave its folder or overflow a file name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::int64_t line = 0;
    for (const ScriptEvent& event : velt::headless::ParseScript(text)) {
      CheckEvent(event, line);
      line = event.line;
    }
  } catch (const std::invalid_argument& error) {
    CheckRefusal(error.what(), text);
  }
  return 0;
}
