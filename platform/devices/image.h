// SPDX-License-Identifier: MIT
#pragma once
// A captured rectangle of colour indices. It owns its pixels and is exactly as large as what it
// holds, so no capture can overflow it.

#include <cstdint>
#include <vector>

namespace velt {

class Image {
 public:
  Image() = default;
  Image(int width, int height, std::vector<std::uint8_t> pixels);  // pixels.size() == w * h

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  // Row by row from the top-left pixel.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint8_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

  // The size of the stored form, the one a capture's buffer is counted in: 16-bit row length in
  // bits (8 x w), 16-bit height, then the pixels. 4 + w x h bytes.
  std::size_t StoredSize() const { return 4 + pixels_.size(); }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace velt
