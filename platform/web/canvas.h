// SPDX-License-Identifier: MIT
#pragma once
// The page's canvas, which shows frames straight from the module's memory: only what changed
// since the last frame is sent (velt_show), at the canvas's own size in device pixels
// (velt_canvas_size), both in platform/web/canvas.js. The program and the still picture's module
// draw through the same one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/frame_presenter.h"

namespace velt {

class Canvas final : private FrameOutput {
 public:
  Canvas() : presenter_(false, true) {}
  void show(const Screen& screen, const Mouse* mouse) { presenter_.show(screen, mouse, *this); }
  void invalidate() { presenter_.invalidate(); }
  const Rect& picture_rect() const { return presenter_.picture_rect(); }

 private:
  std::optional<WindowSize> size() override;
  std::optional<FrameTarget> begin_frame() override;
  bool end_frame(const Rect& area, bool) override;

  FramePresenter presenter_;
  WindowSize size_;
  std::unique_ptr<std::uint32_t[]> frame_;
  std::size_t frame_size_ = 0;
};

}  // namespace velt
