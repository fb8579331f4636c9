// SPDX-License-Identifier: MIT
#include "platform/output/frame_presenter.h"

#include <utility>

namespace velt {
namespace {

// The scaler writes 0xAARRGGBB words from a picture of bytes R, G, B, A; a picture with red
// and blue swapped comes out as a canvas's own bytes R, G, B, A.
void SwapRedAndBlue(RgbaImage& picture) {
  for (std::uint32_t& p : picture.pixels) {
    p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
}

}  // namespace

void FramePresenter::show(const Screen& screen, const Mouse* mouse, FrameOutput& output) {
  const std::optional<WindowSize> size = output.size();
  if (!size) return;
  const ShownFrame now = ShownFrame::Of(screen, mouse, size->w, size->h);
  if (!stale_ && now == shown_) return;
  if (now.redraws_whole(shown_)) stale_ = true;
  stale_ = !present(screen, now.pointer ? mouse : nullptr, output);
  shown_ = now;
}

bool FramePresenter::present(const Screen& screen, const Mouse* mouse, FrameOutput& output) {
  std::swap(picture_, shown_picture_);
  RenderScreen(screen, picture_);
  if (mouse != nullptr) DrawMousePointer(picture_, screen, mouse->x(), mouse->y());
  if (canvas_bytes_) SwapRedAndBlue(picture_);
  const std::optional<FrameTarget> buffer = output.begin_frame();
  if (!buffer) return false;
  if (buffer->fresh) stale_ = true;
  layout_ = LayoutPicture(buffer->laid_on.w, buffer->laid_on.h, picture_.width, picture_.height,
                          pixel_perfect_);
  if (stale_) {
    scaler_.draw(picture_, layout_, buffer->pixels, buffer->width, buffer->height, buffer->pitch);
    return output.end_frame({0, 0, buffer->width, buffer->height}, true);
  }
  // A square drawn or the pointer moved: only what changed goes to the output.
  const Rect changed =
      WindowArea(layout_, picture_.width, picture_.height, ChangedArea(shown_picture_, picture_));
  if (changed.w <= 0 || changed.h <= 0) return output.end_frame({}, false);
  scaler_.redraw(picture_, layout_, buffer->pixels, buffer->width, buffer->height, buffer->pitch,
                 changed);
  return output.end_frame(changed, false);
}

}  // namespace velt
