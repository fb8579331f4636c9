// SPDX-License-Identifier: MIT
#pragma once
// Sentences said by speech-dispatcher, the desktop's own speech service, in the voice and
// language the player chose for it.

#include <memory>
#include <string_view>

namespace velt {

class Speech {
 public:
  virtual ~Speech() = default;
  // Queued after the sentence before, so that none is cut off by the next.
  virtual void say(std::string_view sentence) = 0;
};

// Connects to speech-dispatcher (starting it if it is installed and not running). Throws
// std::runtime_error with a message for the player when it cannot be reached.
std::unique_ptr<Speech> OpenDispatcherSpeech();

}  // namespace velt
