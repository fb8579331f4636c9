// SPDX-License-Identifier: MIT
#include "platform/speech/dispatcher_speech.h"

#include <speech-dispatcher/libspeechd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace velt {
namespace {

// Owns the connection it is given, which must not be null, and closes it once; a copy would close
// it again.
class DispatcherSpeech final : public Speech {
 public:
  explicit DispatcherSpeech(SPDConnection* connection) : connection_(connection) {}
  DispatcherSpeech(const DispatcherSpeech&) = delete;
  DispatcherSpeech& operator=(const DispatcherSpeech&) = delete;
  ~DispatcherSpeech() override { spd_close(connection_); }

  void say(std::string_view sentence) override {
    // spd_say takes a NUL-terminated string, which a string_view does not promise, hence the copy.
    const std::string text(sentence);
    spd_say(connection_, SPD_MESSAGE, text.c_str());
  }

 private:
  SPDConnection* connection_;
};

}  // namespace

std::unique_ptr<Speech> OpenDispatcherSpeech() {
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("velt", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  // Copied before the library's text is freed, since the exception below still needs it. The
  // fallback words serve a failure that came with no text.
  const std::string why = error != nullptr ? error : "it does not answer";
  std::free(error);
  if (connection == nullptr)
    throw std::runtime_error("speech-dispatcher cannot be reached: " + why);
  return std::make_unique<DispatcherSpeech>(connection);
}

}  // namespace velt
