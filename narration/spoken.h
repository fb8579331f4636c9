// SPDX-License-Identifier: MIT
#pragma once
// The narrator's sentences said aloud (the window's --speak); the board is for the page's grid
// and is not spoken.

#include <string_view>

#include "narration/narrator.h"
#include "platform/speech/dispatcher_speech.h"

namespace velt {

class SpokenNarration final : public NarrationSink {
 public:
  explicit SpokenNarration(Speech& speech) : speech_(speech) {}
  void say(std::string_view sentence) override { speech_.say(sentence); }
  void board(const BoardView&) override {}

 private:
  Speech& speech_;
};

}  // namespace velt
