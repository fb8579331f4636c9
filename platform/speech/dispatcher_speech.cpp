// SPDX-License-Identifier: MIT
#include "platform/speech/dispatcher_speech.h"

#include <pthread.h>
#include <speech-dispatcher/libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/shown_name.h"

namespace velt {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The sentences go to the service from a worker thread, one at a time (each call waits for the
// service's answer); a watch thread gives up on a service whose answer takes too long. Neither
// ever holds up the game's thread.
class DispatcherSpeech final : public Speech {
 public:
  DispatcherSpeech(SPDConnection* connection, std::function<void(const std::string&)> gave_up)
      : connection_(connection), gave_up_(std::move(gave_up)) {
    worker_ = std::thread([this] { work(); });
    watch_ = std::thread([this] { keep_watch(); });
  }
  DispatcherSpeech(const DispatcherSpeech&) = delete;
  DispatcherSpeech& operator=(const DispatcherSpeech&) = delete;
  ~DispatcherSpeech() override {
    std::unique_lock lock(mutex_);
    closing_ = true;
    changed_.notify_all();
    // The sentence being said may take its time to be accepted, but no longer than that.
    const bool stuck = (failed_ && busy_since_) ||
                       !changed_.wait_for(lock, std::chrono::milliseconds(kSpeechAnswerMs),
                                          [this] { return !busy_since_; });
    lock.unlock();
    watch_.join();
    // A worker still waiting on a service that stopped answering is left to the program's end
    // (with its connection), rather than the program waiting on it.
    if (stuck) {
      worker_.detach();
    } else {
      worker_.join();
    }
  }

  void say(std::string_view sentence, bool passing) override {
    {
      std::lock_guard lock(mutex_);
      if (failed_ || closing_) return;
      if (passing) std::erase_if(queue_, [](const Item& item) { return item.passing; });
      queue_.push_back({std::string(sentence), passing});
    }
    changed_.notify_all();
  }

 private:
  struct Item {
    std::string text;
    bool passing = false;
  };

  void work() {
    // A service that went away makes a write fail, not a signal that ends the program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
      Item item;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closing_ || failed_ || !queue_.empty(); });
        if (closing_ || failed_) break;
        item = std::move(queue_.front());
        queue_.pop_front();
        busy_since_ = SteadyClock::now();
      }
      changed_.notify_all();
      const int said = spd_say(connection_, SPD_MESSAGE, item.text.c_str());
      {
        std::lock_guard lock(mutex_);
        busy_since_.reset();
        if (said < 0) give_up("speech-dispatcher went away");
        if (failed_) return;
      }
      changed_.notify_all();
    }
    spd_close(connection_);
  }

  void keep_watch() {
    std::unique_lock lock(mutex_);
    while (!closing_ && !failed_) {
      if (!busy_since_) {
        changed_.wait(lock, [this] { return closing_ || failed_ || busy_since_.has_value(); });
        continue;
      }
      const auto started = *busy_since_;
      const auto deadline = started + std::chrono::milliseconds(kSpeechAnswerMs);
      changed_.wait_until(lock, deadline,
                          [&] { return closing_ || failed_ || busy_since_ != started; });
      if (busy_since_ == started && SteadyClock::now() >= deadline) {
        give_up("speech-dispatcher stopped answering");
      }
    }
  }

  // With the lock held.
  void give_up(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    queue_.clear();
    if (gave_up_) gave_up_(why);
  }

  SPDConnection* connection_;
  std::function<void(const std::string&)> gave_up_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Item> queue_;
  std::optional<SteadyClock::time_point> busy_since_;
  bool closing_ = false;
  bool failed_ = false;
  std::thread worker_, watch_;
};

}  // namespace

std::unique_ptr<Speech> OpenDispatcherSpeech(std::function<void(const std::string&)> gave_up) {
  char* error = nullptr;
  SPDConnection* connection =
      spd_open2("velt", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  // The library's own text ends in a newline of its own, and may hold more.
  const std::string why = error != nullptr ? OneLine(error) : "it does not answer";
  std::free(error);
  if (connection == nullptr)
    throw std::runtime_error("speech-dispatcher cannot be reached: " + why);
  return std::make_unique<DispatcherSpeech>(connection, std::move(gave_up));
}

}  // namespace velt
