// SPDX-License-Identifier: MIT
#pragma once
// The narrator's words spoken aloud in the window (--speak), through whatever speech this build
// has (CMake chooses the file): speech-dispatcher's, or none.

#include <functional>
#include <memory>
#include <string>

#include "platform/speech/dispatcher_speech.h"

namespace velt::app {

// Opens the speech. Throws std::runtime_error with a message for the player when it cannot;
// `gave_up` is told why speech ended later, if it does (from another thread).
std::unique_ptr<Speech> OpenSpeech(std::function<void(const std::string&)> gave_up);

}  // namespace velt::app
