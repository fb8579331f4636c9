// SPDX-License-Identifier: MIT
// A build with speech-dispatcher's library speaks through it.

#include "app/speech.h"

namespace velt::app {

std::unique_ptr<Speech> OpenSpeech() {
  return OpenDispatcherSpeech();
}

}  // namespace velt::app
