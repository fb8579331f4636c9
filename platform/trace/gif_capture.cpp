// SPDX-License-Identifier: MIT
#include "platform/trace/gif_capture.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "platform/devices/mouse.h"
#include "platform/devices/screen.h"
#include "platform/output/render.h"
#include "platform/trace/gif_file.h"

namespace velt::trace {
namespace {

// The panel's move counter: "MOVE:  7" at row 8.
constexpr int kMoveRow = 8;
constexpr std::string_view kMoveLabel = "MOVE:";

std::optional<int> MoveCounter(int row, std::string_view text) {
  if (row != kMoveRow || text.substr(0, kMoveLabel.size()) != kMoveLabel) return std::nullopt;
  text.remove_prefix(kMoveLabel.size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

}  // namespace

GifCapture::GifCapture(GifOptions options, OutputFile file, std::function<std::int64_t()> now)
    : options_(options), file_(std::move(file)), now_(std::move(now)), frames_(options.timing) {}

void GifCapture::attach(const Screen& screen, const Mouse& mouse) {
  screen_ = &screen;
  mouse_ = &mouse;
}

void GifCapture::on_text(TextWriter writer, int row, int column, std::string_view text) {
  (void)column;
  if (writer != TextWriter::PrintText) return;
  if (const std::optional<int> move = MoveCounter(row, text)) move_ = *move;
}

// The window shows the screen at every wait when it or the pointer changed: so does the GIF.
void GifCapture::on_wait() {
  if (screen_ == nullptr || ended_) return;
  const ShownFrame now = ShownFrame::Of(*screen_, mouse_, 0, 0);
  if (!in_moves()) {
    frames_.pause(now_());
    shown_.reset();
    return;
  }
  if (shown_ && *shown_ == now) return;
  shown_ = now;
  RenderScreen(*screen_, picture_);
  if (now.pointer) DrawMousePointer(picture_, *screen_, mouse_->x(), mouse_->y());
  frames_.show(picture_, now_());
}

void GifCapture::on_end(int exit_code, std::string_view why) {
  (void)exit_code, (void)why;
  if (ended_) return;
  ended_ = true;
  const GifImage image = frames_.finish(now_());
  stats_.frames = image.frames.size();
  try {
    file_.empty();
    stats_.bytes = WriteGif(image, options_.loop, file_);
  } catch (const OutputError& error) {
    failure_ = error.what();
  } catch (const std::runtime_error& error) {
    failure_ = "cannot write " + file_.name() + ": " + error.what();
  }
}

}  // namespace velt::trace
