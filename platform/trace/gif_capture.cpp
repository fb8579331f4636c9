// SPDX-License-Identifier: MIT
#include "platform/trace/gif_capture.h"

#include <utility>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/render.h"

namespace velt::trace {

GifCapture::GifCapture(GifTiming timing, std::function<std::int64_t()> now)
    : now_(std::move(now)), frames_(timing) {}

void GifCapture::attach(const Screen& screen, const Mouse& mouse) {
  screen_ = &screen;
  mouse_ = &mouse;
}

// The window shows the screen at every wait when it or the pointer changed: so does the GIF.
void GifCapture::on_wait() {
  if (screen_ == nullptr || ended_) return;
  const ShownFrame now = ShownFrame::Of(*screen_, mouse_, 0, 0);
  if (!kept_) {
    frames_.pause(now_());
    shown_.reset();
    return;
  }
  if (shown_ && *shown_ == now) return;
  shown_ = now;
  RenderScreen(*screen_, picture_);
  if (now.pointer) DrawMousePointer(picture_, *screen_, mouse_->x(), mouse_->y());
  frames_.show(picture_, now_());
}

void GifCapture::on_end(int exit_code, std::string_view why) {
  (void)exit_code, (void)why;
  if (ended_) return;
  ended_ = true;
  image_ = frames_.finish(now_());
}

}  // namespace velt::trace
