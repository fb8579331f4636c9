// SPDX-License-Identifier: MIT
#pragma once
// The narrator's words spoken aloud in the window (--speak), through whatever speech this build
// has (CMake chooses the file): speech-dispatcher's, or none.

#include <memory>

#include "platform/speech/dispatcher_speech.h"

namespace velt::app {

// Opens the speech. Throws std::runtime_error with a message for the player when it cannot.
std::unique_ptr<Speech> OpenSpeech();

}  // namespace velt::app
