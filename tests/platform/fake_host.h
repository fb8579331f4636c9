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

namespace velt::testing {

class FakeHost final : public Host {
 public:
  using Input = std::function<void(InputSink&)>;

  void attach(const Screen&, const Mouse&, InputSink& input) override { sink_ = &input; }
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
      input(*sink_);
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
  InputSink& sink() { return *sink_; }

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
    input(*sink_);
  }

  InputSink* sink_ = nullptr;
  std::deque<Input> on_wait_input_;
  std::vector<std::pair<std::int64_t, Input>> timed_;
};

}  // namespace velt::testing
