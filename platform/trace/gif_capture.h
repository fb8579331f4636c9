// SPDX-License-Identifier: MIT
#pragma once
// A run captured as an animated GIF: at every wait, where a window shows the screen, a picture
// that differs from the last becomes a frame; when the run ends the frames are written out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/output/shown_frame.h"
#include "platform/run_observer.h"
#include "platform/trace/gif_frames.h"
#include "platform/trace/output_file.h"

namespace velt::trace {

struct GifOptions {
  GifTiming timing{};
  bool loop = true;  // false: it plays once
};

// What a written GIF holds, for the closing note of a run.
struct GifStats {
  std::size_t frames = 0;
  std::size_t bytes = 0;
};

class GifCapture final : public RunObserver {
 public:
  // Writes to `file` once the run ends; `now` reads the host's clock.
  GifCapture(GifOptions options, OutputFile file, std::function<std::int64_t()> now);

  // What is captured: the PC's screen and mouse.
  void attach(const Screen& screen, const Mouse& mouse);
  // While false, nothing the screen shows goes into the GIF, and the time passes unseen (only
  // some moves of a game, say).
  void keep(bool kept) { kept_ = kept; }

  void on_wait() override;
  // The run is over: the GIF is written.
  void on_end(int exit_code, std::string_view why) override;

  // Why the GIF could not be written, once that has happened.
  const std::optional<std::string>& failure() const { return failure_; }
  const GifStats& stats() const { return stats_; }

 private:
  GifOptions options_;
  OutputFile file_;
  std::function<std::int64_t()> now_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  GifFrames frames_;
  std::optional<ShownFrame> shown_;
  RgbaImage picture_;
  bool kept_ = true;
  bool ended_ = false;
  std::optional<std::string> failure_;
  GifStats stats_;
};

}  // namespace velt::trace
