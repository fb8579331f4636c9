// SPDX-License-Identifier: MIT
#pragma once
// The narrator's words and board for the page (`velt_narrate`), where screen reader mode shows
// them in its live region and its grid (platform/web/a11y.js).

#include <string_view>

#include "platform/narrator/narrator.h"

namespace velt {

class PageNarration final : public NarrationSink {
 public:
  void say(std::string_view sentence) override;
  void board(const BoardView& board) override;
};

}  // namespace velt
