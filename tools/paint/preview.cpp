// SPDX-License-Identifier: MIT
#include "tools/paint/preview.h"

#include <algorithm>
#include <vector>

#include "tools/paint/canvas.h"
#include "tools/paint/png_file.h"

namespace velt::paint {
namespace {

// Each output pixel averages the screen pixels it covers, so the 1.2 : 1 pixels of the 320 x 200
// screen shown at 4:3 come out even without blurring more than one row or column.
std::vector<std::uint8_t> Resample(const Artwork& art, int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
  // Screen pixels per output pixel: for a preview of 1280 x 960 these are 0.25 and about 0.208.
  const double sx = static_cast<double>(kScreenWidth) / width,
               sy = static_cast<double>(kScreenHeight) / height;
  for (int oy = 0; oy < height; ++oy) {
    for (int ox = 0; ox < width; ++ox) {
      double sum[3] = {0, 0, 0}, weight = 0;
      // Starts at the screen row holding the output pixel's upper edge; the kScreenHeight limit
      // keeps a rounding error in the lower edge from reading past the picture.
      for (int y = static_cast<int>(oy * sy); y < kScreenHeight && y < (oy + 1) * sy; ++y) {
        // Height of the overlap. With 960 output rows, row 4 spans 0.833 to 1.042, so screen row 0
        // counts 0.167 and row 1 counts 0.042.
        const double wy = std::min(y + 1.0, (oy + 1) * sy) - std::max<double>(y, oy * sy);
        for (int x = static_cast<int>(ox * sx); x < kScreenWidth && x < (ox + 1) * sx; ++x) {
          const double wx = std::min(x + 1.0, (ox + 1) * sx) - std::max<double>(x, ox * sx);
          const std::size_t index = art.picture[static_cast<std::size_t>(y * kScreenWidth + x)];
          for (std::size_t c = 0; c < 3; ++c) sum[c] += wx * wy * art.colours[index * 3 + c];
          weight += wx * wy;
        }
      }
      for (std::size_t c = 0; c < 3; ++c) {
        const double level = sum[c] / weight;  // 0..63
        // Adding 0.5 makes the cast round to the nearest value; the top level 63 gives 255.5,
        // which still fits as 255.
        rgb[static_cast<std::size_t>((oy * width + ox) * 3) + c] =
            static_cast<std::uint8_t>(level * 255.0 / 63.0 + 0.5);
      }
    }
  }
  return rgb;
}

}  // namespace

std::optional<std::string> WritePreview(const Artwork& art, const std::string& path, int width) {
  // From 320 up the height is at least 240, so neither scale exceeds 1 and no screen row or column
  // is skipped.
  if (width < 320) return "a preview narrower than 320 pixels would lose pixels";
  const int height = width * 3 / 4;
  return WritePng(path, width, height, 3, Resample(art, width, height));
}

}  // namespace velt::paint
