// SPDX-License-Identifier: MIT
// A build with speech-dispatcher's library speaks through it.

#include <utility>

#include "app/speech.h"

namespace velt::app {

std::unique_ptr<Speech> OpenSpeech(std::function<void(const std::string&)> gave_up) {
  return OpenDispatcherSpeech(std::move(gave_up));
}

}  // namespace velt::app
