// SPDX-License-Identifier: MIT
#include "tools/paint/png_file.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace velt::paint {
namespace {

using Colour = std::array<std::uint8_t, 4>;

// The picture's colours as a palette with each pixel's index into it, when it has no more than
// a palette holds; the colours with some transparency come first, so that the list of their
// alphas stays short. Empty when there are too many colours.
struct Indexed {
  std::vector<Colour> palette;
  std::vector<std::uint8_t> pixels;
  int translucent = 0;  // how many of the palette's first colours are not fully opaque
};

Indexed Index(int channels, const std::vector<std::uint8_t>& bytes) {
  std::map<Colour, int> seen;  // colour to its index, filled in once all are known
  for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(channels)) {
    const Colour colour{bytes[at], bytes[at + 1], bytes[at + 2],
                        channels == 4 ? bytes[at + 3] : std::uint8_t{255}};
    seen.emplace(colour, 0);
    if (seen.size() > 256) return {};
  }
  Indexed indexed;
  for (const bool opaque : {false, true}) {
    for (auto& [colour, index] : seen) {
      if ((colour[3] == 255) != opaque) continue;
      index = static_cast<int>(indexed.palette.size());
      indexed.palette.push_back(colour);
      if (!opaque) ++indexed.translucent;
    }
  }
  indexed.pixels.reserve(bytes.size() / static_cast<std::size_t>(channels));
  for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(channels)) {
    const Colour colour{bytes[at], bytes[at + 1], bytes[at + 2],
                        channels == 4 ? bytes[at + 3] : std::uint8_t{255}};
    indexed.pixels.push_back(static_cast<std::uint8_t>(seen[colour]));
  }
  return indexed;
}

}  // namespace

std::optional<std::string> WritePng(const std::string& path, int width, int height, int channels,
                                    const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return path + " cannot be opened for writing";
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return path + " cannot be written";
  }
  png_init_io(png, file.get());
  // Painted pictures have few colours: a palette keeps the same pixels in a third of the file.
  const Indexed indexed = Index(channels, bytes);
  const bool paletted = !indexed.palette.empty();
  const int colour_type = paletted        ? PNG_COLOR_TYPE_PALETTE
                          : channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA
                                          : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  if (paletted) {
    for (const Colour& colour : indexed.palette) {
      palette.push_back({colour[0], colour[1], colour[2]});
      if (alphas.size() < static_cast<std::size_t>(indexed.translucent))
        alphas.push_back(colour[3]);
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!alphas.empty()) {
      png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
  }
  png_write_info(png, info);
  const int step = paletted ? 1 : channels;
  const std::uint8_t* rows = paletted ? indexed.pixels.data() : bytes.data();
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(width * step));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return path + " cannot be written";
  return std::nullopt;
}

}  // namespace velt::paint
