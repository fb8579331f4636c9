// SPDX-License-Identifier: MIT
// velt_first_frame: the page's still picture, taken in advance. Runs the game's start-up on the
// data files in DATA_DIR to its first wait and writes that screen (its colour table and its
// pixels) as a C++ source, for the page's small module that draws it before the program is in.
//
//   velt_first_frame DATA_DIR OUT.cpp

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <span>
#include <string>

#include "board/state.h"
#include "game/steps.h"
#include "platform/exit_codes.h"
#include "platform/first_frame.h"

namespace {

// The bytes as an array's initialiser, sixteen to a line.
void WriteBytes(std::ostream& out, const char* name, std::span<const std::uint8_t> bytes) {
  out << "const std::uint8_t " << name << "[" << bytes.size() << "] = {";
  char hex[8];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(hex, sizeof hex, "0x%02x,", bytes[i]);
    out << (i % 16 == 0 ? "\n" : "") << hex;
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: velt_first_frame DATA_DIR OUT.cpp\n";
    return velt::kExitBadInput;
  }
  const std::string data_dir = argv[1];
  const std::filesystem::path out_path = argv[2];

  std::optional<std::string> error;
  std::array<std::uint8_t, 768> colours{};
  std::optional<velt::FrameBuffer> pixels;
  const bool waited = velt::RunToFirstFrame(
      [&](velt::Pc& pc) {
        velt::Game game(pc);
        error = velt::StartUp(game, {.data_dirs = {data_dir}});
        return error ? velt::kExitNoDataOrWindow : velt::kExitDone;
      },
      [&](const velt::Screen& screen) {
        if (screen.mode() != velt::ScreenMode::Graphics) return;
        for (std::size_t i = 0; i < 256; ++i) {
          const velt::Rgb6& entry = screen.colours().entries[i];
          colours[3 * i] = entry.r;
          colours[3 * i + 1] = entry.g;
          colours[3 * i + 2] = entry.b;
        }
        pixels = screen.frame();
      });
  if (!waited || !pixels) {
    // Missing data files are the likely cause: the game then says so in text mode and waits.
    std::cerr << "velt_first_frame: the start-up on " << data_dir << " "
              << (error    ? "ended: " + *error
                  : waited ? "first waited in text mode, not on the picture: are VELT.COL and "
                             "VELT.SCR there?"
                           : "ended before it waited")
              << "\n";
    return velt::kExitNoDataOrWindow;
  }

  // Written beside the target and moved over it, so that a failed write leaves no half a source.
  const std::filesystem::path part = out_path.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << "// SPDX-License-Identifier: MIT\n"
           "// Written by velt_first_frame from the game's start-up; not to be edited.\n"
           "#include \"platform/web/still_frame.h\"\n\n"
           "namespace velt {\n\n";
    WriteBytes(out, "kStillColours", colours);
    WriteBytes(out, "kStillPixels", pixels->pixels);
    out << "\n}  // namespace velt\n";
    out.close();
    if (!out) {
      std::cerr << "velt_first_frame: " << part.string() << " cannot be written\n";
      return velt::kExitOutputFailed;
    }
  }
  std::error_code failed;
  std::filesystem::rename(part, out_path, failed);
  if (failed) {
    std::cerr << "velt_first_frame: " << out_path.string()
              << " cannot be written: " << failed.message() << "\n";
    return velt::kExitOutputFailed;
  }
  return velt::kExitDone;
}
