// SPDX-License-Identifier: MIT
// The painter's PNG files hold exactly the pixels it painted, whether they fit a palette or not.
#include "tools/paint/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace velt::paint {
namespace {

// Writes generated RGBA pictures with WritePng, reads them back through libpng's simplified
// interface, and expects the same bytes. It also expects a palette in the file for the cases of up
// to 256 colours and none above. The colour_type field keeps just the colour-map flag, so non-zero
// means paletted.
struct ReadBack {
  png_uint_32 colour_type = 0;
  std::vector<std::uint8_t> rgba;
};

ReadBack Read(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  // The flag has to be taken here: the next line overwrites the file's own format to have libpng
  // expand everything to RGBA.
  ReadBack back{image.format & PNG_FORMAT_FLAG_COLORMAP, {}};
  image.format = PNG_FORMAT_RGBA;
  back.rgba.resize(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, back.rgba.data(), 0, nullptr))
      << image.message;
  return back;
}

// A picture of `colours` distinct colours, some of them see-through.
std::vector<std::uint8_t> Picture(int width, int height, int colours) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    const int c = i % colours;
    // Red holds c modulo 256 and blue the rest, so colours stay distinct past 256: c = 256 gives
    // red 0 and blue 1, where c = 0 gives 0 and 0.
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c * 7),
                             static_cast<std::uint8_t>(c / 256),
                             static_cast<std::uint8_t>(c % 3 == 0 ? 255 : c % 3 * 60)});
  }
  return rgba;
}

TEST(PngFile, KeepsEveryPixelWithAPaletteOrWithout) {
  const auto path =
      (std::filesystem::temp_directory_path() / ("velt-png-" + std::to_string(getpid()) + ".png"))
          .string();
  // 256 is the most a PNG palette holds, so 256 and 257 sit on either side of the switch. The
  // 4,800 pixels are enough for all 4,000 colours to appear.
  const struct {
    int colours;
    bool paletted;
  } cases[] = {{1, true}, {3, true}, {256, true}, {257, false}, {4000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colours);
    const auto painted = Picture(80, 60, c.colours);
    ASSERT_EQ(WritePng(path, 80, 60, 4, painted), std::nullopt);
    const ReadBack back = Read(path);
    EXPECT_EQ(back.colour_type != 0, c.paletted);
    EXPECT_EQ(back.rgba, painted);
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace velt::paint
