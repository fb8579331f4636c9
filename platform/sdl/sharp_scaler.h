#pragma once
// Scales the rendered screen into the window's pixels the way a texture would be scaled by
// whole multiples with nearest neighbours and then smoothly the rest of the way: pixels stay
// sharp blocks, and the 1.2 aspect of the 4:3 picture blends one row edge instead of making rows
// of uneven height. Written straight into the window's own buffer, with no texture in between.

#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "platform/sdl/layout.h"

namespace velt {

class SharpScaler {
 public:
  // Draws `picture` at `layout` into a `width` x `height` frame of 0xAARRGGBB pixels, `pitch`
  // pixels a row, black around it.
  void draw(const RgbaImage& picture, const Layout& layout, std::uint32_t* frame, int width,
            int height, int pitch);

  struct Tap {
    int first = 0;        // source index
    int second = 0;       // the next one, or the same
    unsigned weight = 0;  // of `second`, 0..255
  };
  // The source samples of each of `extent` output pixels over `source` pixels, `scale` times
  // enlarged first.
  static std::vector<Tap> Taps(int extent, int source, int scale);

 private:
  const std::uint32_t* scaled_row(const RgbaImage& picture, int row, int slot);

  std::vector<Tap> across_, down_;
  std::vector<std::uint32_t> rows_[2];
  int row_in_slot_[2] = {-1, -1};
};

}  // namespace velt
