// SPDX-License-Identifier: MIT
#include "tools/paint/painter.h"

#include "platform/devices/datafile.h"
#include "platform/devices/screen.h"
#include "tools/paint/palette.h"
#include "tools/paint/pieces.h"

namespace velt::paint {
// Builds the artwork in memory and packs it into the two data files, either as bytes or straight
// to disk. The pieces share one canvas and paint over earlier ones, so the backdrop must come
// first. The picture holds only indices; the colours they stand for come separately from
// ColourBytes.
Artwork PaintArtwork() {
  Canvas canvas;
  PaintBackdrop(canvas);
  PaintBoardFrame(canvas);
  PaintSquares(canvas);
  PaintPanel(canvas);
  PaintLegend(canvas);
  PaintBottomRail(canvas);
  PaintEndBanner(canvas);
  return Artwork{canvas.pixels(), ColourBytes()};
}

std::vector<std::uint8_t> PictureFile(const Artwork& art) {
  return EncodeDataFile(kGraphicsSegment, kPictureOffset, art.picture);
}

std::vector<std::uint8_t> ColourFile(const Artwork& art) {
  return EncodeDataFile(kColourSegment, kColourOffset, art.colours);
}

std::optional<std::string> WriteArtwork(const Artwork& art, const std::string& directory) {
  // If the picture fails, the colour table is not attempted; if only the table fails, the new
  // picture stays on disk.
  if (auto error =
          WriteDataFile(directory + "/VELT.SCR", kGraphicsSegment, kPictureOffset, art.picture)) {
    return error;
  }
  return WriteDataFile(directory + "/VELT.COL", kColourSegment, kColourOffset, art.colours);
}

}  // namespace velt::paint
