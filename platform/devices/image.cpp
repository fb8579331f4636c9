// SPDX-License-Identifier: MIT
#include "platform/devices/image.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace velt {

Image::Image(int width, int height, std::vector<std::uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // A mismatched size would let at() read past the pixels; refuse it where it is made.
  const bool sane =
      width >= 0 && height >= 0 &&
      pixels_.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!sane) {
    throw std::invalid_argument("image of " + std::to_string(width) + " x " +
                                std::to_string(height) + " given " +
                                std::to_string(pixels_.size()) + " pixels");
  }
  if (pixels_.empty()) width_ = height_ = 0;
}

}  // namespace velt
