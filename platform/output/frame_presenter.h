// SPDX-License-Identifier: MIT
#pragma once
// One way a frame reaches a host's output, the window's and the page's alike: the screen through
// the colour table, our pointer drawn over the picture (never into the screen the game reads
// back), scaled sharply and letterboxed, drawn again only when the screen, the pointer or the
// output's size changed, and then only where the picture changed.

#include <cstdint>
#include <optional>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/layout.h"
#include "platform/output/render.h"
#include "platform/output/sharp_scaler.h"
#include "platform/output/shown_frame.h"

namespace velt {

// The pixels a frame is drawn into: 0xAARRGGBB words, `pitch` words a row.
struct FrameTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
  WindowSize laid_on;  // the part of the buffer the output really shows, which the picture fills
  bool fresh = false;  // what the buffer holds is unknown: the frame is drawn whole
};

// A host's output: a window's buffer, a canvas.
class FrameOutput {
 public:
  // The output's size in pixels now; none when it shows nothing (a minimised window).
  virtual std::optional<WindowSize> size() = 0;
  // The buffer to draw the next frame into; none when there is none now.
  virtual std::optional<FrameTarget> begin_frame() = 0;
  // The frame is drawn: shows `area` of it, or all of it when `whole` (an empty area: nothing
  // changed). False when it could not be shown.
  virtual bool end_frame(const Rect& area, bool whole) = 0;

 protected:
  ~FrameOutput() = default;
};

class FramePresenter {
 public:
  // `canvas_bytes`: the output takes bytes R, G, B, A rather than 0xAARRGGBB words.
  explicit FramePresenter(bool pixel_perfect = false, bool canvas_bytes = false)
      : pixel_perfect_(pixel_perfect), canvas_bytes_(canvas_bytes) {}

  // Shows the screen with the pointer (`mouse` null: none drawn), unless the output already
  // shows exactly this. Whatever could not be shown is drawn whole next time.
  void show(const Screen& screen, const Mouse* mouse, FrameOutput& output);
  // What the output shows must be drawn again (it was uncovered, or changed size).
  void invalidate() { stale_ = true; }
  // Where the picture lies on the output, as last shown.
  const Rect& picture_rect() const { return layout_.dest; }

 private:
  bool present(const Screen& screen, const Mouse* mouse, FrameOutput& output);

  bool pixel_perfect_;
  bool canvas_bytes_;
  RgbaImage picture_;
  RgbaImage shown_picture_;  // what the output shows now
  SharpScaler scaler_;
  Layout layout_;
  ShownFrame shown_;
  bool stale_ = true;
};

}  // namespace velt
