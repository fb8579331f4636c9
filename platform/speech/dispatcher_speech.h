// SPDX-License-Identifier: MIT
#pragma once
// Sentences said by speech-dispatcher, the desktop's own speech service, in the voice and
// language the player chose for it. The game never waits for it: sentences are handed to a
// thread of their own, and a service that stops answering is given up on, once, with a word.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace velt {

class Speech {
 public:
  virtual ~Speech() = default;
  // Queued after the sentence before, so that none is cut off by the next. A `passing` one (the
  // square under a moving pointer) gives way to the next passing one if it is still waiting.
  virtual void say(std::string_view sentence, bool passing = false) = 0;
};

// How long one sentence may take to be accepted before the service counts as stalled.
inline constexpr int kSpeechAnswerMs = 3000;

// Connects to speech-dispatcher (starting it if it is installed and not running). Throws
// std::runtime_error with a message for the player when it cannot be reached. `gave_up` is told
// why, once, from another thread, when the service stops answering or goes away later: speech
// ends there and the game goes on.
std::unique_ptr<Speech> OpenDispatcherSpeech(std::function<void(const std::string&)> gave_up);

}  // namespace velt
