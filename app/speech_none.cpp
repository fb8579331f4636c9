// SPDX-License-Identifier: MIT
// A build without speech-dispatcher's library: --speak says so.

#include <stdexcept>

#include "app/speech.h"

namespace velt::app {

std::unique_ptr<Speech> OpenSpeech(std::function<void(const std::string&)>) {
  throw std::runtime_error("this build cannot speak (it was built without speech-dispatcher)");
}

}  // namespace velt::app
