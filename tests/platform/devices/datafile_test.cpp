// SPDX-License-Identifier: MIT
// The data-file container and the two loaders: damaged files are reported by name and change
// nothing on the screen.
#include "platform/devices/datafile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/devices/screen.h"

namespace velt {
namespace {

namespace fs = std::filesystem;

// Exercises the data-file format by building files in memory or with WriteDataFile, putting them
// in a directory named after the running test, and reading them back through ReadDataFile or the
// two Screen loaders. These calls return a value that tests true when something went wrong, so
// ASSERT_FALSE means success. SetUp leaves the screen in one known colour, which gives the
// damaged-file test a picture to compare with afterwards.
class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(VELT_BINARY_DIR) / "test-data" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files left by an earlier run would otherwise still be here, and the "missing" case needs a
    // path that does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    screen.SetGraphicsMode();
    // Has to follow SetGraphicsMode, which clears the picture to 0.
    screen.FillRect(0, 0, 319, 199, 42);
  }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path for reading.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // Byte i holds i mod 256, so byte 300 is 44. A payload that is shifted or cut short therefore
  // compares unequal.
  static std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
  }

  fs::path dir;
  Screen screen;
};

TEST_F(DataFiles, EncodeAndReadRoundTrip) {
  const auto payload = Pattern(300);
  const auto bytes = EncodeDataFile(0xA000, 0x1234, payload);
  ASSERT_EQ(bytes.size(), 307u);
  // The header is the marker 0xFD, then segment, offset and length as 16-bit values with the low
  // byte first. The length 300 is 0x012C, stored as 2C 01, and 7 + 300 gives the 307 bytes above.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 7),
            (std::vector<std::uint8_t>{0xFD, 0x00, 0xA0, 0x34, 0x12, 0x2C, 0x01}));
  DataFile file;
  ASSERT_FALSE(ReadDataFile(Write("a.dat", bytes), file));
  EXPECT_EQ(file.segment, 0xA000);
  EXPECT_EQ(file.offset, 0x1234);
  EXPECT_EQ(file.payload, payload);
}

TEST_F(DataFiles, TrailingBytesAreIgnored) {
  auto bytes = EncodeDataFile(0, 0, Pattern(10));
  // The header still says 10, so the reader must go by that length and not by the size of the
  // file, which is now 20 bytes.
  bytes.insert(bytes.end(), {0x1A, 9, 9});  // an end-of-file byte, and more
  DataFile file;
  ASSERT_FALSE(ReadDataFile(Write("b.dat", bytes), file));
  EXPECT_EQ(file.payload, Pattern(10));
}

TEST_F(DataFiles, WriteDataFileMakesWhatReadDataFileReads) {
  const std::string path = (dir / "w.dat").string();
  ASSERT_FALSE(WriteDataFile(path, 1, 2, Pattern(64000)));
  DataFile file;
  ASSERT_FALSE(ReadDataFile(path, file));
  EXPECT_EQ(file.payload, Pattern(64000));
  EXPECT_TRUE(WriteDataFile((dir / "no" / "such" / "dir.dat").string(), 0, 0, Pattern(1)));
  // 70000 does not fit the 16-bit length field, whose largest value is 65535, so the write must be
  // refused.
  EXPECT_TRUE(WriteDataFile(path, 0, 0, std::vector<std::uint8_t>(70000)));
}

TEST_F(DataFiles, LoadersTakeExactPayloads) {
  auto colours = Pattern(768);
  // Colour components have six bits. Masking keeps the input within 0..63.
  for (auto& c : colours) c &= 63;
  ASSERT_FALSE(screen.LoadPalette(Write("VELT.COL", EncodeDataFile(0, 0, colours))));
  // Entry n comes from bytes 3n to 3n + 2, so entry 1 is bytes 3, 4 and 5.
  EXPECT_EQ(screen.colours().entries[1], (Rgb6{3, 4, 5}));

  const auto picture = Pattern(64000);
  ASSERT_FALSE(screen.LoadScreenImage(Write("VELT.SCR", EncodeDataFile(0xA000, 0, picture))));
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), screen.frame().pixels.begin()));
}

TEST_F(DataFiles, DamagedFilesAreReportedAndChangeNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* problem_mentions;
  };
  auto short_payload = EncodeDataFile(0, 0, Pattern(64000));
  // Cuts off the last payload byte while the header goes on promising 64000.
  short_payload.resize(7 + 63999);
  auto unmarked = EncodeDataFile(0xA000, 0, Pattern(64000));
  unmarked[0] = 0x00;
  // Each case has to fail in both loaders. That is why "wrong-size" holds 700 bytes in an
  // otherwise well-formed file: neither the 768 of a palette nor the 64000 of a picture.
  const std::vector<Case> cases{
      {"empty", {}, "0 bytes long"},
      {"short-header", {0xFD, 0, 0xA0, 0, 0}, "5 bytes long"},
      {"short-payload", short_payload, "63999"},
      {"wrong-size", EncodeDataFile(0, 0, Pattern(700)), "700"},
      {"unmarked", unmarked, "starts with 0x00, not with the marker 0xFD"},
  };
  // These are copies, not references, so they keep the state from before the failing loads.
  const FrameBuffer frame = screen.frame();
  const ColourTable colours = screen.colours();
  for (const Case& c : cases) {
    const std::string path = Write(c.name, c.bytes);
    for (const auto& error : {screen.LoadPalette(path), screen.LoadScreenImage(path)}) {
      ASSERT_TRUE(error) << c.name;
      EXPECT_EQ(error->file, path);
      EXPECT_NE(error->problem.find(c.problem_mentions), std::string::npos)
          << c.name << ": " << error->message();
    }
  }
  // A path that does not exist and one that is a directory must fail too, but the wording of the
  // error is left open.
  for (const std::string& path : {(dir / "missing").string(), dir.string()}) {
    EXPECT_TRUE(screen.LoadPalette(path)) << path;
    EXPECT_TRUE(screen.LoadScreenImage(path)) << path;
  }
  EXPECT_EQ(screen.frame().pixels, frame.pixels);
  EXPECT_EQ(screen.colours().entries, colours.entries);
}

TEST_F(DataFiles, ReadDataFileLeavesTheOutputAloneOnFailure) {
  DataFile file;
  file.payload = {1, 2, 3};
  // Two bytes cannot hold the seven-byte header, although the marker itself is right.
  EXPECT_TRUE(ReadDataFile(Write("bad", {0xFD, 1}), file));
  EXPECT_EQ(file.payload, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace velt
