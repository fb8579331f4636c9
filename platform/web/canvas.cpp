// SPDX-License-Identifier: MIT
#include "platform/web/canvas.h"

#include <cstddef>
#include <memory>

#include "platform/web/page.h"

namespace velt {

std::optional<WindowSize> Canvas::size() {
  velt_canvas_size(&size_.w, &size_.h);
  return size_;
}

std::optional<FrameTarget> Canvas::begin_frame() {
  if (size_.w <= 0 || size_.h <= 0) return std::nullopt;
  const std::size_t size = static_cast<std::size_t>(size_.w) * static_cast<std::size_t>(size_.h);
  // A new size is a fresh frame, which the presenter draws whole: it need not be cleared first.
  const bool fresh = frame_size_ != size;
  if (fresh) {
    frame_.reset();
    frame_.reset(new std::uint32_t[size]);
    frame_size_ = size;
  }
  return FrameTarget{frame_.get(), size_.w, size_.h, size_.w, size_, fresh};
}

bool Canvas::end_frame(const Rect& area, bool) {
  if (area.w > 0 && area.h > 0) {
    velt_show(frame_.get(), size_.w, size_.h, area.x, area.y, area.w, area.h);
  }
  return true;
}

}  // namespace velt
