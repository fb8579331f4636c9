// SPDX-License-Identifier: MIT
#include "app/gif_options.h"

#include <charconv>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "board/texts.h"
#include "platform/trace/gif_file.h"
#include "platform/trace/script.h"
#include "platform/trace/sink.h"

namespace velt::app {
namespace {

std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::nullopt;
  }
  return value;
}

// "20-40" or "20-" (to the end): the moves kept, from 1 on.
std::optional<std::pair<int, int>> Moves(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> from = Number(text.substr(0, dash));
  const std::string_view rest = text.substr(dash + 1);
  const std::optional<int> to =
      rest.empty() ? std::optional<int>(std::numeric_limits<int>::max()) : Number(rest);
  if (!from || !to || *from < 1 || *to < *from) return std::nullopt;
  return std::pair(*from, *to);
}

}  // namespace

void DefineGifOptions(CLI::App& app, GifCommandLine& line) {
  auto* gif = app.add_option("--gif", line.path,
                             "Write the run as an animated GIF to FILE, once it has ended");
  app.add_flag("--gif-once", line.once, "The GIF plays once instead of for ever")->needs(gif);
  app.add_option("--gif-speed", line.speed, "The GIF runs N times faster than the game, 1 to 16")
      ->check(CLI::Range(1, 16))
      ->needs(gif);
  app.add_option("--gif-scale", line.scale, "The GIF's pixels are N times the screen's, 1 to 3")
      ->check(CLI::Range(1, 3))
      ->needs(gif);
  app.add_option("--gif-moves", line.moves,
                 "Only moves FROM to TO in the GIF (20-40; 20- to the end)")
      ->check(CLI::Validator(
          [](std::string& text) {
            return Moves(text) ? std::string()
                               : trace::QuotedWord(text) +
                                     " is not moves FROM-TO, from 1 on (20-40, or 20- to the end)";
          },
          "FROM-TO"))
      ->needs(gif);
}

bool GifOutput::open(const GifCommandLine& line) {
  if (line.path.empty()) return true;
  timing_ = {.scale = line.scale, .speed = line.speed};
  loop_ = !line.once;
  if (const auto moves = Moves(line.moves)) {
    moves_.emplace();
    moves_->first = moves->first;
    moves_->last = moves->second;
  }
  try {
    file_.emplace(line.path, "GIF", &trace::StandardError());
    file_->empty();
  } catch (const trace::OutputError& error) {
    std::cerr << "velt: " << error.what() << "\n";
    return false;
  }
  return true;
}

void GifOutput::watch(Pc& pc, std::function<std::int64_t()> now) {
  if (!file_) return;
  capture_.emplace(timing_, std::move(now));
  capture_->attach(pc.screen, pc.mouse);
  if (moves_) {
    // Before the first game's board the counter reads nothing: no move.
    moves_->capture = &*capture_;
    capture_->keep(false);
    pc.watch(*moves_);
  }
  pc.watch(*capture_);
}

// The counter shows the move about to be played: "MOVE:  7" while the seventh is played.
void GifOutput::MovesKept::on_text(TextWriter writer, int row, int column, std::string_view text) {
  if (writer != TextWriter::PrintText || row != kMoveLabel.row || column != kMoveLabel.column ||
      text.substr(0, kMoveLabel.text.size()) != kMoveLabel.text) {
    return;
  }
  text.remove_prefix(kMoveLabel.text.size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (const std::optional<int> move = Number(text)) capture->keep(*move >= first && *move <= last);
}

bool GifOutput::write() {
  if (!capture_) return true;
  try {
    trace::WriteGif(capture_->image(), loop_, *file_);
    return true;
  } catch (const std::runtime_error& error) {
    std::cerr << "velt: cannot write " << file_->name() << ": " << error.what() << "\n";
    return false;
  }
}

}  // namespace velt::app
