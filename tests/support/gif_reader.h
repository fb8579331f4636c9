// SPDX-License-Identifier: MIT
#pragma once
// An animated GIF read back with giflib's own reader, each frame as the whole picture a viewer
// shows once it is drawn: what the tests hold the writer's files to.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velt::testing_support {

struct ReadFrame {
  int left = 0, top = 0, width = 0, height = 0;  // the part the frame draws
  int delay_cs = 0;
  std::vector<std::uint32_t> picture;  // the whole canvas after it, RGBA as RgbaImage holds it
};

struct ReadGif {
  std::string error;  // empty when it was read
  int width = 0, height = 0;
  bool loops = false;  // the Netscape block that plays it for ever
  std::vector<ReadFrame> frames{};

  std::int64_t total_cs() const {
    std::int64_t total = 0;
    for (const ReadFrame& frame : frames) total += frame.delay_cs;
    return total;
  }
};

inline std::uint32_t GifRgba(const GifColorType& colour) {
  return colour.Red | colour.Green << 8 | colour.Blue << 16 | 0xFF000000u;
}

inline ReadGif ReadGifFile(const std::string& path) {
  ReadGif out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return {.error = GifErrorString(error)};
  if (DGifSlurp(gif) != GIF_OK) {
    out.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return out;
  }
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  // The blocks before the first image come with it.
  const auto loops = [](const ExtensionBlock* blocks, int count) {
    for (int i = 0; i < count; ++i) {
      const ExtensionBlock& block = blocks[i];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
        return true;
      }
    }
    return false;
  };
  out.loops = loops(gif->ExtensionBlocks, gif->ExtensionBlockCount) ||
              (gif->ImageCount > 0 &&
               loops(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount));
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(out.width * out.height), 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    const ColorMapObject* colours = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const GifByteType index = image.RasterBits[y * d.Width + x];
        canvas[static_cast<std::size_t>((d.Top + y) * out.width + d.Left + x)] =
            GifRgba(colours->Colors[index]);
      }
    }
    out.frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, canvas});
  }
  DGifCloseFile(gif, &error);
  return out;
}

}  // namespace velt::testing_support
