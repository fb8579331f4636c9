// SPDX-License-Identifier: MIT
#pragma once
// Keeps what the screen reports, for tests that check the trace hook.

#include <string>
#include <vector>

#include "platform/devices/screen.h"

namespace velt::testing {

struct TextEvent {
  TextWriter writer;
  int row, column;
  std::string text;
  friend bool operator==(const TextEvent&, const TextEvent&) = default;
};

class RecordingObserver final : public ScreenObserver {
 public:
  void on_text(TextWriter writer, int row, int column, std::string_view text) override {
    texts.push_back({writer, row, column, std::string(text)});
  }
  void on_mode(ScreenMode mode) override { modes.push_back(mode); }

  std::vector<TextEvent> texts;
  std::vector<ScreenMode> modes;
};

}  // namespace velt::testing
