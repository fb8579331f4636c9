// SPDX-License-Identifier: MIT
#include "platform/trace/gif_capture.h"

#include <stdexcept>
#include <utility>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/render.h"
#include "platform/trace/gif_file.h"

namespace velt::trace {

GifCapture::GifCapture(GifOptions options, OutputFile file, std::function<std::int64_t()> now)
    : options_(options), file_(std::move(file)), now_(std::move(now)), frames_(options.timing) {}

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
  const GifImage image = frames_.finish(now_());
  stats_.frames = image.frames.size();
  try {
    file_.empty();
    stats_.bytes = WriteGif(image, options_.loop, file_);
  } catch (const OutputError& error) {
    failure_ = error.what();
  } catch (const std::runtime_error& error) {
    failure_ = "cannot write " + file_.name() + ": " + error.what();
  }
}

}  // namespace velt::trace
