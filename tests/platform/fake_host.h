// SPDX-License-Identifier: MIT
#pragma once
// A host on a virtual clock for the device tests: time moves only when the program waits, input
// is handed over when the program asks for it or when the clock passes a given time, and every
// sound is kept.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/input_router.h"

namespace velt::testing {

class FakeHost final : public Host {
 public:
  using Input = std::function<void(InputSink&)>;

  void attach(const Screen&, const Mouse&, InputRouter& input) override {
    router_ = &input;
    direct_.router = &input;
    direct_.now = &now;
  }
  std::int64_t now_ns() override { return now; }
  std::int64_t time_of_day_ns() override { return time_of_day_start_ns + now; }

  void wait_until(std::int64_t deadline_ns) override {
    ++wait_until_calls;
    if (!timed_.empty() && timed_.front().first <= deadline_ns) {
      DeliverNextTimed();
      return;  // early, as a real host may
    }
    now = std::max(now, deadline_ns);
  }

  void wait_input() override {
    ++wait_input_calls;
    if (!on_wait_input_.empty()) {
      Input input = std::move(on_wait_input_.front());
      on_wait_input_.pop_front();
      Hand(input);
      return;
    }
    if (!timed_.empty()) {
      DeliverNextTimed();
      return;
    }
    throw RunEnded(99);  // the test forgot to give input: fail instead of hanging
  }

  void sound(const Sound& s) override { sounds.push_back(s); }
  bool has_mouse() override { return mouse; }
  void warp_pointer(int x, int y) override { warps.emplace_back(x, y); }

  // Delivered at the next wait_input, one per call.
  void QueueInput(Input input) { on_wait_input_.push_back(std::move(input)); }
  void QueueKey(std::uint8_t ascii, std::uint8_t scan) {
    QueueInput([=](InputSink& s) { s.key(ascii, scan); });
  }
  // Delivered when the virtual clock reaches `at_ns` during a wait.
  void InputAt(std::int64_t at_ns, Input input) {
    timed_.emplace_back(at_ns, std::move(input));
    std::stable_sort(timed_.begin(), timed_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // Input that reaches the game at once, each call handed over on its own.
  InputSink& sink() { return direct_; }

  std::int64_t now = 0;
  std::int64_t time_of_day_start_ns = 0;
  bool mouse = true;
  std::vector<Sound> sounds;
  std::vector<std::pair<int, int>> warps;
  int wait_input_calls = 0;
  int wait_until_calls = 0;

 private:
  void DeliverNextTimed() {
    auto [at, input] = std::move(timed_.front());
    timed_.erase(timed_.begin());
    now = std::max(now, at);
    Hand(input);
  }

  // Posts the input into the PC's router and hands it over now.
  void Hand(const Input& input) {
    input(*router_);
    router_->hand_over(now);
  }

  struct Direct final : InputSink {
    void key(std::uint8_t ascii, std::uint8_t scan) override {
      router->key(ascii, scan);
      router->hand_over(*now);
    }
    void pointer(int x, int y) override {
      router->pointer(x, y);
      router->hand_over(*now);
    }
    void press(int button) override {
      router->press(button);
      router->hand_over(*now);
    }
    InputRouter* router = nullptr;
    const std::int64_t* now = nullptr;
  };

  InputRouter* router_ = nullptr;
  Direct direct_;
  std::deque<Input> on_wait_input_;
  std::vector<std::pair<std::int64_t, Input>> timed_;
};

}  // namespace velt::testing
