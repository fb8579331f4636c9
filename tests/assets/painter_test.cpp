// SPDX-License-Identifier: MIT
// The committed data files are what the painter paints: nobody edits them by hand, and a change
// to the painter that is not re-run shows up here.

#include "tools/paint/painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/devices/datafile.h"
#include "tests/assets/artwork_fixture.h"

namespace velt::art_test {
namespace {

// Paints the artwork afresh and holds it against the committed files and a second painting, checks
// the committed payloads, then writes both files to a folder and reads them back. The byte
// comparisons go through this reader, which opens in binary so that nothing is translated. A file
// that can't be opened comes back empty, so it fails as unequal bytes and not as an exception.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Painter, FreshPaintingMatchesTheCommittedFiles) {
  const paint::Artwork art = paint::PaintArtwork();
  EXPECT_EQ(paint::PictureFile(art), FileBytes(AssetPath("VELT.SCR")))
      << "re-run velt_paint --out assets";
  EXPECT_EQ(paint::ColourFile(art), FileBytes(AssetPath("VELT.COL")))
      << "re-run velt_paint --out assets";
}

// Comparing with committed bytes only means something if painting is repeatable, so two runs are
// compared before any encoding.
TEST(Painter, PaintingTwiceGivesTheSameBytes) {
  const paint::Artwork first = paint::PaintArtwork();
  const paint::Artwork second = paint::PaintArtwork();
  EXPECT_EQ(first.picture, second.picture);
  EXPECT_EQ(first.colours, second.colours);
}

TEST(Painter, PictureIsVideoMemoryAndBothPayloadsHaveTheirSize) {
  DataFile picture, colours;
  ASSERT_FALSE(ReadDataFile(AssetPath("VELT.SCR"), picture).has_value());
  ASSERT_FALSE(ReadDataFile(AssetPath("VELT.COL"), colours).has_value());
  EXPECT_EQ(picture.marker, kDataFileMarker);
  EXPECT_EQ(picture.segment, 0xA000);
  EXPECT_EQ(picture.offset, 0);
  // One byte for each pixel of the 320 x 200 screen.
  EXPECT_EQ(picture.payload.size(), 64000u);
  EXPECT_EQ(colours.marker, kDataFileMarker);
  // 256 colours of three levels each, and a VGA level has six bits, so 63 is the highest.
  EXPECT_EQ(colours.payload.size(), 768u);
  for (const std::uint8_t level : colours.payload) EXPECT_LE(level, 63);
}

TEST(Painter, WritesBothFilesWhereAsked) {
  const std::string dir = std::string(VELT_BINARY_DIR) + "/painter_out";
  std::filesystem::create_directories(dir);
  const paint::Artwork art = paint::PaintArtwork();
  ASSERT_FALSE(paint::WriteArtwork(art, dir).has_value());
  EXPECT_EQ(FileBytes(dir + "/VELT.SCR"), paint::PictureFile(art));
  EXPECT_EQ(FileBytes(dir + "/VELT.COL"), paint::ColourFile(art));
  // A folder that does not exist has to come back as an error.
  EXPECT_TRUE(paint::WriteArtwork(art, dir + "/no/such/dir").has_value());
}

}  // namespace
}  // namespace velt::art_test
