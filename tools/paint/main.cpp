// SPDX-License-Identifier: MIT
// velt_paint: paints the game's picture and colour table and writes them, with a preview PNG
// on request.

#include <CLI/CLI.hpp>
#include <iostream>

#include "tools/paint/icons.h"
#include "tools/paint/painter.h"
#include "tools/paint/preview.h"

// Turns the command line into one painting and a chain of outputs, of which only the two data
// files are always asked for. Options are parsed first, so a bad one stops the program before
// anything is painted or written. The exit code is 0 on success or for help, 1 when a writer
// reports an error and 2 for a bad option.
int main(int argc, char** argv) {
  CLI::App app{"Paints VELT.SCR and VELT.COL, the artwork of Velt"};
  std::string out = "assets";
  std::string preview;
  std::string icons;
  std::string web_icons;
  int width = 1280;
  app.add_option("--out", out, "directory for VELT.SCR and VELT.COL")
      ->check(CLI::ExistingDirectory);
  app.add_option("--preview", preview, "also write a PNG of the picture as shown");
  app.add_option("--preview-width", width, "width of the preview (height is 3/4 of it)")
      ->check(CLI::Range(320, 4096));
  app.add_option("--icons", icons, "also write the icons, as an icon theme's folder (hicolor)");
  app.add_option("--web-icons", web_icons, "also write the web page's icons into this folder")
      ->check(CLI::ExistingDirectory);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a request for help as an exception too, with code 0; its other codes all
    // become 2.
    return app.exit(e) == 0 ? 0 : 2;  // a bad option, like the game's own
  }

  const velt::paint::Artwork art = velt::paint::PaintArtwork();
  std::optional<std::string> error = velt::paint::WriteArtwork(art, out);
  // The first failure skips the remaining outputs, so its message is the one printed; files
  // already written stay.
  if (!error && !preview.empty()) error = velt::paint::WritePreview(art, preview, width);
  if (!error && !icons.empty()) error = velt::paint::WriteIcons(icons);
  if (!error && !web_icons.empty()) error = velt::paint::WriteWebIcons(web_icons);
  if (error) {
    std::cerr << "velt_paint: " << *error << "\n";
    return 1;
  }
  return 0;
}
