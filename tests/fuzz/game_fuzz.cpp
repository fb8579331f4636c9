// SPDX-License-Identifier: MIT
// A whole headless game with the fuzzer's bytes as its script, on our own data files: a script
// that is refused says which line, and every run that starts ends with exit code 0 or 2 and an
// end line in its trace. The script's own head lines ("mouse off", "time 09:30:00") choose the
// mouse and the start time, and with them who tosses what.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "game/run.h"
#include "platform/exit_codes.h"
#include "platform/headless/headless_host.h"
#include "platform/pc.h"
#include "support/headless_trace.h"

namespace {

// "000433 end 0 ...": the tick has six digits, or more once the run is past tick 999,999.
bool IsEndLine(const std::string& line, int code) {
  const std::size_t blank = line.find(' ');
  const std::string end = " end " + std::to_string(code);
  return blank != std::string::npos && blank >= 6 &&
         std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(blank),
                     [](unsigned char c) { return std::isdigit(c); }) &&
         line.compare(blank, end.size(), end) == 0 &&
         (line.size() == blank + end.size() || line[blank + end.size()] == ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velt::fuzz::Check;
  const std::string script(reinterpret_cast<const char*>(data), size);
  velt::HeadlessOptions options{.script = script};
  std::unique_ptr<velt::HeadlessHost> host;
  try {
    host = std::make_unique<velt::HeadlessHost>(std::move(options));
  } catch (const std::invalid_argument& error) {
    const std::string message = error.what();
    Check(message.rfind("script line ", 0) == 0, "a refusal that names no line: " + message);
    return 0;
  }
  velt::Pc pc(*host);
  velt::testing_support::HeadlessTrace traced(pc, *host);
  const int code = velt::RunToEnd(
      pc, [&] { return velt::RunGame(pc, {.data_dirs = {VELT_SOURCE_DIR "/assets"}}); });
  Check(code == velt::kExitDone || code == velt::kExitBadInput,
        "exit code " + std::to_string(code));
  const auto& trace = traced.lines();
  Check(!trace.empty() && IsEndLine(trace.back(), code),
        "no end line: " + (trace.empty() ? std::string("(empty trace)") : trace.back()));
  return 0;
}
