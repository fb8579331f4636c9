// SPDX-License-Identifier: MIT
#include "platform/web/page_narration.h"

#include <string>

#include "platform/web/page.h"

namespace velt {

void PageNarration::say(std::string_view sentence) {
  velt_narrate(kVeltSentence, sentence.data(), static_cast<int>(sentence.size()));
}

// The 64 squares, a1 first, then the box's square after a colon (-1 for none).
void PageNarration::board(const BoardView& board) {
  const std::string text = board.squares + ":" + std::to_string(board.box);
  velt_narrate(kVeltBoard, text.data(), static_cast<int>(text.size()));
}

}  // namespace velt
