/*
 * Turns the keys, pointer position and presses gathered since the last take into one list of
 * script events.
 */
#include "platform/sdl/input_batch.h"

#include "platform/mouse.h"

namespace velt {

std::vector<headless::ScriptEvent> InputBatch::take(const Mouse& mouse) {
  using headless::ScriptEvent;
  std::vector<ScriptEvent> events;
  for (const PcKey& key : keys_) events.push_back(headless::KeyEvent({key.ascii, key.scan}));
  const DriverPoint at = pointer_.value_or(DriverPoint{mouse.x(), mouse.y()});
  const auto pointer_event = [&at](ScriptEvent::Kind kind) {
    ScriptEvent event;
    event.kind = kind;
    // A driver x of 101 becomes x 50 with half_x set, so halving loses no position.
    event.x = at.x / 2;
    event.half_x = at.x % 2 != 0;
    event.y = at.y;
    return event;
  };
  for (const int button : presses_) {
    ScriptEvent click = pointer_event(ScriptEvent::Kind::Click);
    click.button = button;
    events.push_back(click);
  }
  // Each click already carries the position, so a move is added only when nothing was pressed.
  if (presses_.empty() && pointer_ && (at.x != mouse.x() || at.y != mouse.y())) {
    events.push_back(pointer_event(ScriptEvent::Kind::Move));
  }
  keys_.clear();
  pointer_.reset();
  presses_.clear();
  return events;
}

}  // namespace velt
