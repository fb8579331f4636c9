// SPDX-License-Identifier: MIT
#include "platform/trace/png.h"

#include <png.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/render.h"

namespace velt::trace {

// Renders the screen to RGBA pixels, adds the pointer when it is visible, and has libpng encode
// the picture in memory with two calls: the first learns the size, the second writes the bytes.
std::string PngBytes(const Screen& screen, const Mouse& mouse) {
  RgbaImage image;
  RenderScreen(screen, image);
  if (mouse.pointer_visible()) DrawMousePointer(image, screen, mouse.x(), mouse.y());
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.pixels.size() * 4);
  for (const std::uint32_t pixel : image.pixels) {
    // Takes the lowest byte first, whatever the machine's byte order: 0x44332211 goes out as 11,
    // 22, 33, 44.
    for (int shift = 0; shift < 32; shift += 8) {
      rgba.push_back(static_cast<std::uint8_t>(pixel >> shift));
    }
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  png.flags = PNG_IMAGE_FLAG_FAST;  // a dump at every wait of a long game adds up
  png_alloc_size_t size = 0;
  std::string bytes;
  // Without a buffer the call only sets size to the room needed.
  bool made = png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr) != 0;
  if (made) {
    bytes.resize(size);
    made = png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr) != 0;
    bytes.resize(size);
  }
  // The reason is copied and libpng's memory released before the throw, so neither outcome leaks.
  const std::string why = png.message;
  png_image_free(&png);
  if (!made) throw std::runtime_error("cannot make a PNG picture: " + why);
  return bytes;
}

}  // namespace velt::trace
