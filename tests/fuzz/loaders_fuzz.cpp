// SPDX-License-Identifier: MIT
// The two loaders on a real file: a picture or colour table that loads holds exactly the
// payload's bytes, and a refused file changes nothing on the screen.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/devices/screen.h"

namespace {

std::string ScratchFile() {
  return "/tmp/velt-fuzz-loaders-" + std::to_string(getpid()) + ".dat";
}

// A screen that no payload is likely to match by chance.
velt::Screen& PaintedScreen() {
  static velt::Screen screen;
  screen.SetGraphicsMode();
  for (int y = 0; y < velt::kScreenHeight; ++y) {
    screen.FillRect(0, y, velt::kScreenWidth - 1, y, static_cast<std::uint8_t>(y * 7 + 3));
  }
  return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velt::fuzz::Check;
  static const std::string path = ScratchFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const bool picture_sized = size >= 7 + 64000 && (data[5] | (data[6] << 8)) == 64000;

  velt::Screen& screen = PaintedScreen();
  const velt::FrameBuffer before = screen.frame();
  const velt::ColourTable colours = screen.colours();
  if (const auto error = screen.LoadScreenImage(path)) {
    Check(screen.frame().pixels == before.pixels, "a refused picture changed the screen");
    Check(!picture_sized || data[0] != velt::kDataFileMarker, "a sound picture was refused");
  } else {
    Check(std::equal(screen.frame().pixels.begin(), screen.frame().pixels.end(), data + 7),
          "the picture on the screen is not the payload");
  }
  if (const auto error = screen.LoadPalette(path)) {
    Check(screen.colours().entries == colours.entries, "a refused colour table changed colours");
  } else {
    for (std::size_t i = 0; i < 256; ++i) {
      const velt::Rgb6 entry = screen.colours().entries[i];
      Check(entry.r == (data[7 + 3 * i] & 63) && entry.g == (data[8 + 3 * i] & 63) &&
                entry.b == (data[9 + 3 * i] & 63),
            "colour " + std::to_string(i) + " is not the payload's");
    }
  }
  return 0;
}
