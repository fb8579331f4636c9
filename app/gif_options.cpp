// SPDX-License-Identifier: MIT
#include "app/gif_options.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "platform/trace/gif_file.h"
#include "platform/trace/sink.h"

namespace velt::app {
namespace {

// Reads a move range from text and writes a finished run's frames to the GIF file. The option
// parser's check calls the range reader to accept or refuse the text, and opening the GIF calls it
// again for the numbers. The file is emptied on construction, then filled by a later write.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::pair<int, int>> GifMoves(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> from = Number(text.substr(0, dash));
  const std::string_view rest = text.substr(dash + 1);
  // Nothing after the dash leaves the end open: "20-" becomes 20 to the largest int.
  const std::optional<int> to =
      rest.empty() ? std::optional<int>(std::numeric_limits<int>::max()) : Number(rest);
  if (!from || !to || *from < 1 || *to < *from) return std::nullopt;
  return std::pair(*from, *to);
}

GifFile::GifFile(const GifCommandLine& line)
    : file_(line.path, "GIF", &trace::StandardError()), loop_(!line.once) {
  file_.empty();
}

std::optional<std::string> GifFile::write(const trace::GifImage& image) {
  try {
    trace::WriteGif(image, loop_, file_);
    return std::nullopt;
  } catch (const std::runtime_error& error) {
    // Returned, not thrown, so that the caller can report it and still choose the exit code.
    return "cannot write " + file_.name() + ": " + error.what();
  }
}

}  // namespace velt::app
