// SPDX-License-Identifier: MIT
#pragma once
// A run captured as an animated GIF: at every wait, where a window shows the screen, a picture
// that differs from the last becomes a frame; when the run ends the frames are ready to be
// written (natively with giflib, WriteGif; in the page by its encoder).

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/output/shown_frame.h"
#include "platform/run_observer.h"
#include "platform/trace/gif_frames.h"

namespace velt::trace {

class GifCapture final : public RunObserver {
 public:
  // `now` reads the host's clock.
  GifCapture(GifTiming timing, std::function<std::int64_t()> now);

  // What is captured: the PC's screen and mouse.
  void attach(const Screen& screen, const Mouse& mouse);
  // While false, nothing the screen shows goes into the GIF, and the time passes unseen (only
  // some moves of a game, say).
  void keep(bool kept) { kept_ = kept; }

  void on_wait() override;
  // The run is over: its frames are made.
  void on_end(int exit_code, std::string_view why) override;

  // The frames, once the run has ended (none before).
  const GifImage& image() const { return image_; }

 private:
  std::function<std::int64_t()> now_;
  const Screen* screen_ = nullptr;
  const Mouse* mouse_ = nullptr;
  GifFrames frames_;
  std::optional<ShownFrame> shown_;
  RgbaImage picture_;
  bool kept_ = true;
  bool ended_ = false;
  GifImage image_;
};

}  // namespace velt::trace
