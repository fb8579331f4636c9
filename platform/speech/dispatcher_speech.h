// SPDX-License-Identifier: MIT
#pragma once
// The narrator's sentences said by speech-dispatcher, the desktop's own speech service, in the
// voice and language the player chose for it.

#include <memory>

#include "platform/narrator/narrator.h"

namespace velt {

class Speech : public NarrationSink {
 public:
  virtual ~Speech() = default;
};

// Connects to speech-dispatcher (starting it if it is installed and not running). Throws
// std::runtime_error with a message for the player when it cannot be reached.
std::unique_ptr<Speech> OpenDispatcherSpeech();

}  // namespace velt
