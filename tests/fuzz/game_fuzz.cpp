// A whole headless game with the fuzzer's bytes as its script, on our own data files: a script
// that is refused says which line, and every run that starts ends with exit code 0 or 2 and an
// end line in its trace. The script's own head lines ("mouse off", "time 09:30:00") choose the
// mouse and the start time, and with them who tosses what.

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
  const int code = velt::RunToEnd(
      pc, [&] { return velt::RunGame(pc, {.data_dirs = {VELT_SOURCE_DIR "/assets"}}); });
  Check(code == velt::kExitDone || code == velt::kExitBadInput,
        "exit code " + std::to_string(code));
  const auto& trace = host->trace();
  Check(!trace.empty() && trace.back().find(" end " + std::to_string(code)) == 6,
        "no end line: " + (trace.empty() ? std::string("(empty trace)") : trace.back()));
  return 0;
}
