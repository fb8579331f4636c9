// SPDX-License-Identifier: MIT
#pragma once
// Scales the rendered screen into the window's pixels the way a texture would be scaled by
// whole multiples with nearest neighbours and then smoothly the rest of the way: pixels stay
// sharp blocks, and the 1.2 aspect of the 4:3 picture blends one row edge instead of making rows
// of uneven height. Written straight into the window's own buffer, with no texture in between.

#include <cstdint>
#include <vector>

#include "platform/output/layout.h"
#include "platform/output/render.h"

namespace velt {

class SharpScaler {
 public:
  // Draws `picture` at `layout` into a `width` x `height` frame of 0xAARRGGBB pixels, `pitch`
  // pixels a row, black around it.
  void draw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame, int width,
            int height, int pitch);
  // Draws again only the window pixels of `area`, as `draw` would draw them.
  void redraw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame, int width,
              int height, int pitch, Rect area);

  struct Tap {
    int first = 0;        // source index
    int second = 0;       // the next one, or the same
    unsigned weight = 0;  // of `second`, 0..255
  };
  // The source samples of each of `extent` output pixels over `source` pixels, `scale` times
  // enlarged first; or the nearest source pixel alone.
  static std::vector<Tap> Taps(int extent, int source, int scale, bool nearest = false);

 private:
  void paint(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame, int pitch,
             Rect area);
  const std::uint32_t* scaled_row(const RgbaImage& picture, int row, int from, int to);

  std::vector<Tap> across_, down_;
  int taps_for_[4] = {};  // the dest size and scales the taps were made for
  std::vector<std::uint32_t> rows_[2];
  int row_in_slot_[2] = {-1, -1};
};

// The smallest rectangle holding every pixel in which two pictures of the same size differ
// (empty when none does); all of `after` when the sizes differ.
Rect ChangedArea(const RgbaImage& before, const RgbaImage& after);

// The window pixels through which `area` of a picture shows at `layout`, with the blended edges
// around it.
Rect WindowArea(const Layout& layout, int picture_w, int picture_h, const Rect& area);

}  // namespace velt
