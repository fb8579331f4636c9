// SPDX-License-Identifier: MIT
#include "app/run_setup.h"

#include <charconv>

#include "board/texts.h"

namespace velt::app {

// Connects a run's optional watchers to the PC, and can narrow the GIF to a range of moves by
// reading the move counter as it is printed. Whatever is to watch must be set up before attach,
// which skips what is absent. The trace and GIF clocks read the host through a shared pointer and
// give 0 until attach sets it.
void Watchers::attach(Pc& pc, Host& host, const std::vector<std::string>& notes) {
  host_ = &host;
  if (recorder) pc.watch(*recorder);
  if (trace_) {
    for (const std::string& note : notes) trace_->line(note);
    pc.watch(*trace_);
    trace_->attach(pc.screen, pc.mouse);
  }
  if (narrator) {
    pc.watch(*narrator);
    narrator->attach(pc.screen, pc.mouse);
  }
  // Ahead of the capture, so that a new move number switches keeping before the capture hears the
  // same text.
  if (gif_moves_) pc.watch(*gif_moves_);
  if (gif_) {
    pc.watch(*gif_);
    gif_->attach(pc.screen, pc.mouse);
  }
}

void Watchers::gif(trace::GifTiming timing, std::optional<std::pair<int, int>> moves) {
  // The clock holds `this`, so the Watchers must not be moved afterwards.
  gif_.emplace(timing, [this] { return host_ != nullptr ? host_->now_ns() : 0; });
  if (moves) {
    // Before the first game's board the counter reads no move.
    gif_->keep(false);
    gif_moves_.emplace(*gif_, *moves);
  }
}

// The counter shows the move about to be played: "MOVE:  7" while the seventh is played.
void Watchers::GifMoves::on_text(TextWriter writer, int row, int column, std::string_view text) {
  if (writer != TextWriter::PrintText || row != kMoveLabel.row || column != kMoveLabel.column ||
      text.substr(0, kMoveLabel.text.size()) != kMoveLabel.text) {
    return;
  }
  text.remove_prefix(kMoveLabel.text.size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int move = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), move);
  if (error == std::errc() && end != text.data()) {
    // With moves 20 to 40, a counter at 20 turns keeping on and 41 turns it off.
    capture_.keep(move >= moves_.first && move <= moves_.second);
  }
}

std::optional<std::string> Watchers::output_failure() const {
  return trace_ ? trace_->output_failure() : std::nullopt;
}

}  // namespace velt::app
