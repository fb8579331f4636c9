// SPDX-License-Identifier: MIT
#include "platform/input_router.h"

#include <string>

#include "platform/devices/mouse.h"
#include "platform/exit_codes.h"

namespace velt {

std::vector<InputEvent> InputRouter::live_events() const {
  std::vector<InputEvent> events;
  for (const Key& key : keys_) {
    InputEvent event;
    event.key = key;
    events.push_back(event);
  }
  // A press with no pointer move before it lands where the driver's pointer already is.
  const Point at = pointer_.value_or(Point{mouse_.x(), mouse_.y()});
  const auto pointer_event = [&at](InputEvent::Kind kind) {
    InputEvent event;
    event.kind = kind;
    // The driver counts two positions a pixel across: 321 becomes pixel 160 with half_x set, and
    // driver_x() turns that back into 321.
    event.x = at.x / 2;
    event.half_x = at.x % 2 != 0;
    event.y = at.y;
    return event;
  };
  for (const int button : presses_) {
    InputEvent click = pointer_event(InputEvent::Kind::Click);
    click.button = button;
    events.push_back(click);
  }
  // A click carries its position itself, so a move is made only when there is no press, and only
  // if the pointer ended up somewhere new.
  if (presses_.empty() && pointer_ && (at.x != mouse_.x() || at.y != mouse_.y())) {
    events.push_back(pointer_event(InputEvent::Kind::Move));
  }
  return events;
}

bool InputRouter::ready() {
  if (pointer_ && presses_.empty() && pointer_->x == mouse_.x() && pointer_->y == mouse_.y()) {
    pointer_.reset();
  }
  return !events_.empty() || !keys_.empty() || !presses_.empty() || pointer_.has_value();
}

bool InputRouter::hand_over(std::int64_t at_ns) {
  std::vector<InputEvent> events = live_events();
  // The queues are emptied before delivery because deliver may throw RunEnded, and input already
  // taken must not be handed over again.
  keys_.clear();
  pointer_.reset();
  presses_.clear();
  bool input = false;
  for (const InputEvent& event : events) {
    deliver(event, at_ns);
    input = true;
  }
  while (!events_.empty()) {
    const InputEvent event = std::move(events_.front());
    events_.pop_front();
    deliver(event, at_ns);
    // A dump alone is not input, so it leaves the result false.
    input = input || event.is_input();
  }
  return input;
}

void InputRouter::deliver(const InputEvent& event, std::int64_t at_ns) {
  observers_.input(event, at_ns);
  switch (event.kind) {
    case InputEvent::Kind::Key:
      pc_.key(event.key.ascii, event.key.scan);
      break;
    case InputEvent::Kind::Click:
      // The pointer goes first so that the press counts at the click's position.
      pc_.pointer(event.driver_x(), event.y);
      pc_.press(event.button);
      break;
    case InputEvent::Kind::Move:
      pc_.pointer(event.driver_x(), event.y);
      break;
    case InputEvent::Kind::Dump:
      break;
    case InputEvent::Kind::Close:
      end(kExitDone, "window closed");
  }
  // Asked after the delivery, so the event that makes an observer stop has still reached the PC.
  if (auto stop = observers_.stop(false)) end(stop->exit_code, stop->why);
}

void InputRouter::end(int exit_code, std::string_view why) {
  if (!ended_) {
    // The first exit code stays: a later call skips the observers and throws this code again.
    ended_ = exit_code;
    observers_.end(exit_code, why);
  }
  throw RunEnded(*ended_);
}

void InputRouter::finish(int exit_code) {
  if (ended_) return;
  ended_ = exit_code;
  observers_.end(exit_code, "");
}

void InputRouter::check(bool at_wait) {
  if (ended_) throw RunEnded(*ended_);
  if (auto stop = observers_.stop(at_wait)) end(stop->exit_code, stop->why);
}

}  // namespace velt
