// SPDX-License-Identifier: MIT
// velt_first_frame: the page's still picture, taken in advance. Runs the game's start-up on the
// data files in DATA_DIR to its first wait and writes that screen as a C++ source, for the
// page's small module that draws it before the program is in: the digests of the two data files,
// and what the start-up drew over VELT.SCR's picture (in VELT.COL's colours, as it checks).
//
//   velt_first_frame DATA_DIR OUT.cpp

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/state.h"
#include "game/steps.h"
#include "platform/devices/datafile.h"
#include "platform/exit_codes.h"
#include "platform/first_frame.h"
#include "platform/web/still_frame.h"

namespace {

namespace fs = std::filesystem;

struct Frame {
  velt::ColourTable colours;
  velt::FrameBuffer pixels;
};

// A run of pixels the start-up changed: equal pixels shorter than this between two changed ones
// join their runs, which costs fewer bytes than a run of its own.
constexpr std::size_t kJoinGap = 8;

struct Runs {
  std::vector<std::array<std::size_t, 2>> runs;  // where each begins, how long it is
  std::vector<std::uint8_t> pixels;
};

Runs ChangedRuns(std::span<const std::uint8_t> picture, const velt::FrameBuffer& frame) {
  Runs found;
  std::size_t at = 0;
  while (at < frame.pixels.size()) {
    if (frame.pixels[at] == picture[at]) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    for (std::size_t same = 0; end < frame.pixels.size() && same < kJoinGap; ++end) {
      same = frame.pixels[end] == picture[end] ? same + 1 : 0;
    }
    while (frame.pixels[end - 1] == picture[end - 1]) --end;  // no equal pixels at its end
    found.runs.push_back({at, end - at});
    found.pixels.insert(found.pixels.end(), frame.pixels.begin() + static_cast<std::ptrdiff_t>(at),
                        frame.pixels.begin() + static_cast<std::ptrdiff_t>(end));
    at = end;
  }
  return found;
}

std::vector<std::uint8_t> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Numbers, or pairs of them, as an array's initialiser, sixteen numbers to a line.
template <class T>
void WriteArray(std::ostream& out, const char* declaration, const std::vector<T>& numbers,
                std::size_t group = 1) {
  out << declaration << " = {";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    out << (i % 16 == 0 ? "\n" : "") << (group > 1 && i % group == 0 ? "{" : "")
        << static_cast<unsigned>(numbers[i]) << (group > 1 && i % group == group - 1 ? "}," : ",");
  }
  out << "\n};\n";
}

std::optional<Frame> TakeFrame(const std::string& data_dir) {
  std::optional<std::string> error;
  std::optional<Frame> frame;
  const bool waited = velt::RunToFirstFrame(
      [&](velt::Pc& pc) {
        velt::Game game(pc);
        error = velt::StartUp(game, {.data_dirs = {data_dir}});
        return error ? velt::kExitNoDataOrWindow : velt::kExitDone;
      },
      [&](const velt::Screen& screen) {
        if (screen.mode() != velt::ScreenMode::Graphics) return;
        frame.emplace(Frame{screen.colours(), screen.frame()});
      });
  if (!frame) {
    // Missing data files are the likely cause: the game then says so in text mode and waits.
    std::cerr << "velt_first_frame: the start-up on " << data_dir << " "
              << (error    ? "ended: " + *error
                  : waited ? "first waited in text mode, not on the picture: are VELT.COL and "
                             "VELT.SCR there?"
                           : "ended before it waited")
              << "\n";
  }
  return frame;
}

bool WriteSource(const fs::path& path, std::uint64_t colour_digest, std::uint64_t picture_digest,
                 const Runs& changed) {
  std::ofstream out(path, std::ios::binary);
  out << "// SPDX-License-Identifier: MIT\n"
         "// Written by velt_first_frame from the game's start-up; not to be edited.\n"
         "#include \"platform/web/still_frame.h\"\n\n"
         "namespace velt {\n\n";
  out << "const std::uint64_t kStillColourFileDigest = " << colour_digest << "u;\n"
      << "const std::uint64_t kStillPictureFileDigest = " << picture_digest << "u;\n";
  std::vector<std::size_t> runs;
  for (const auto& [at, length] : changed.runs) runs.insert(runs.end(), {at, length});
  WriteArray(out, "const StillRun kStillRuns[]", runs, 2);
  out << "const std::size_t kStillRunCount = " << changed.runs.size() << ";\n";
  WriteArray(out, "const std::uint8_t kStillRunPixels[]", changed.pixels);
  out << "\n}  // namespace velt\n";
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velt_first_frame DATA_DIR OUT.cpp\n";
    return velt::kExitBadInput;
  }
  const std::string data_dir = argv[1];
  const fs::path out_path = argv[2];
  const std::optional<Frame> frame = TakeFrame(data_dir);
  if (!frame) return velt::kExitNoDataOrWindow;

  // The start-up read both files, so they are there and sound.
  const std::vector<std::uint8_t> colours = ReadWhole(fs::path(data_dir) / "VELT.COL");
  const std::vector<std::uint8_t> picture = ReadWhole(fs::path(data_dir) / "VELT.SCR");
  velt::DataFile parsed_colours, parsed;
  if (velt::ParseDataFile(colours, "VELT.COL", parsed_colours) ||
      velt::ParseDataFile(picture, "VELT.SCR", parsed) || parsed_colours.payload.size() != 768 ||
      parsed.payload.size() != frame->pixels.pixels.size()) {
    std::cerr << "velt_first_frame: the data files in " << data_dir << " changed while read\n";
    return velt::kExitNoDataOrWindow;
  }
  // The module takes its colours from VELT.COL itself: they must be the frame's.
  velt::Screen in_colours;
  in_colours.SetDacBlock(std::span<const std::uint8_t, 768>(parsed_colours.payload.data(), 768));
  if (in_colours.colours().entries != frame->colours.entries) {
    std::cerr << "velt_first_frame: the start-up's colours at its first wait are not VELT.COL's\n";
    return velt::kExitNoDataOrWindow;
  }
  const Runs changed = ChangedRuns(parsed.payload, frame->pixels);

  // Written beside the target and moved over it, so that a failed write leaves no half a source.
  const fs::path part = out_path.string() + ".part";
  std::error_code failed;
  if (!WriteSource(part, velt::FileDigest(colours), velt::FileDigest(picture), changed)) {
    std::cerr << "velt_first_frame: " << part.string() << " cannot be written\n";
    return velt::kExitOutputFailed;
  }
  fs::rename(part, out_path, failed);
  if (failed) {
    std::cerr << "velt_first_frame: " << out_path.string()
              << " cannot be written: " << failed.message() << "\n";
    return velt::kExitOutputFailed;
  }
  return velt::kExitDone;
}
