// SPDX-License-Identifier: MIT
#pragma once
// The narrator's sentences said aloud (the window's --speak). The board itself is for the page's
// grid; aloud, the box's square is said as the arrows move it, and the square a mouse pointer
// comes to rest on.

#include <string_view>

#include "narration/narrator.h"
#include "platform/speech/dispatcher_speech.h"

namespace velt {

class SpokenNarration final : public NarrationSink {
 public:
  explicit SpokenNarration(Speech& speech) : speech_(speech) {}
  void say(std::string_view sentence) override { speech_.say(sentence); }
  void board(const BoardView& board) override;
  void pointer(const BoardView& board, int square) override;

 private:
  Speech& speech_;
  BoardView last_ = kNoBoard;
};

}  // namespace velt
