// SPDX-License-Identifier: MIT
// The one input path: live input is handed to the game in batches that a recording gives again
// exactly, and what the trace and the recorder see is what the game got.

#include "platform/input_router.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/fake_host.h"
#include "platform/pc.h"
#include "platform/trace/script.h"

namespace velt {
namespace {

// What the observers were told, as script lines.
struct Seen final : RunObserver {
  void on_input(const InputEvent& event, std::int64_t) override {
    lines.push_back(trace::EventText(event));
  }
  void on_end(int exit_code, std::string_view why) override {
    lines.push_back("end " + std::to_string(exit_code) + " " + std::string(why));
  }
  std::vector<std::string> TakeLines() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
};

TEST(InputRouterBatch, KeysInOrderThenThePointerWhereItEndedUp) {
  testing::FakeHost host;
  Pc pc(host);
  Seen seen;
  pc.watch(seen);
  pc.mouse.MouseReset();  // the pointer at (320, 100)
  InputRouter* router = nullptr;
  host.QueueInput([&](InputSink& sink) {
    router = static_cast<InputRouter*>(&sink);
    sink.key(97, 30);
  });
  pc.keyboard.ReadKey();
  ASSERT_NE(router, nullptr);
  seen.TakeLines();

  EXPECT_FALSE(router->ready());
  router->key(104, 35);
  router->pointer(10, 10);
  router->key(3, 46);
  router->press(0);
  router->pointer(201, 50);  // moved on after the press, before the game looked
  router->press(1);
  ASSERT_TRUE(router->ready());
  EXPECT_TRUE(router->hand_over(0));
  EXPECT_EQ(seen.TakeLines(),
            (std::vector<std::string>{"key h", "key code 3 46", "click 100.5 50 left",
                                      "click 100.5 50 right"}));
  EXPECT_FALSE(router->ready());
  // A press alone lands where the pointer is; a move back to where it is, is no move.
  router->press(0);
  router->hand_over(0);
  EXPECT_EQ(seen.TakeLines(), (std::vector<std::string>{"click 100.5 50 left"}));
  router->pointer(201, 50);
  EXPECT_FALSE(router->ready());
  router->pointer(7, 199);
  router->hand_over(0);
  EXPECT_EQ(seen.TakeLines(), (std::vector<std::string>{"move 3.5 199"}));
  // While a script plays in the player's place, live input counts for nothing; its events do.
  router->set_live(false);
  router->key(104, 35);
  router->pointer(10, 10);
  router->press(0);
  EXPECT_FALSE(router->ready());
  router->post(trace::KeyEvent({97, 30}));
  router->hand_over(0);
  EXPECT_EQ(seen.TakeLines(), (std::vector<std::string>{"key a"}));
  router->set_live(true);
  // Whole events come after the live input, as they are; a close ends the run once handed over.
  InputEvent close;
  close.kind = InputEvent::Kind::Close;
  router->post(close);
  router->key(13, 28);
  EXPECT_THROW(router->hand_over(0), RunEnded);
  EXPECT_EQ(seen.TakeLines(),
            (std::vector<std::string>{"key enter", "close", "end 0 window closed"}));
  EXPECT_EQ(pc.ended(), 0);
}

}  // namespace
}  // namespace velt
